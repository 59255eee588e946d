/*
 * Turns the JSON of a scene file into objects, components and templates in three passes. LoadText
 * indexes and parses a file and creates what it holds, going into includes as it meets them;
 * ResolveReferences then looks up the references put off by Defer; CheckComponents last lets the
 * components validate their filled fields and checks the tags. The order matters, as a reference
 * or a tag may name something read later. One Loader serves the scene file and its includes, so
 * names, limits and the problem count are shared. A bad value is reported and passed over, so that
 * one run can list further problems too.
 */
#include "platform/loading/scene_loader.h"

#include <filesystem>
#include <memory>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/files/regular_file.h"
#include "platform/loading/json_lines.h"
#include "platform/loading/scene_sections.h"
#include "platform/public/data/reflect.h"
#include "platform/public/objects/object.h"
#include "platform/public/objects/scene.h"

namespace ember {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr int kMaxIncludeDepth = 8;
// Against a file that includes the next one ten times over, nine deep: 10^8 loads.
constexpr int kMaxIncludedFiles = 256;
// A file with a million bad values lists the first ones, then counts the rest.
constexpr int kMaxListedProblems = 100;

// "objects" + "0" → "objects[0]", then + "name" → "objects[0].name".
void AppendField(std::string& path, const std::string& key) {
    // Only the key is known here, not its container: one of digits alone counts as an index, so
    // "12" gives "[12]" but "x2" gives ".x2".
    const bool index = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
    path += index ? "[" + key + "]" : (path.empty() ? key : "." + key);
}

// Also the ReadContext that field codecs and sections get, through which they report errors, put
// off references and find the places of inner values. It keeps raw pointers to objects and
// components until the last pass, so none of them may be removed or moved during a load.
class Loader : public ReadContext {
public:
    Loader(Scene& scene, std::vector<std::string>& problems) : scene_(scene), problems_(problems) {
        // Objects already in the scene count too: their names are taken and paths can start at
        // them.
        for (Object* o : scene.Roots()) roots_.emplace(o->Name(), o);
    }

    bool LoadText(const std::string& text, const std::string& path, int depth);
    void ResolveReferences();
    void CheckComponents();
    void CountUnlisted();
    // Asks found_, not problems_: the caller's list may hold entries from before, and it is
    // capped.
    bool Failed() const { return found_ > 0; }

    void Error(const DataPlace& where, const std::string& message) override {
        Report(where.file + ":" + std::to_string(where.line) + ": " +
               (where.path.empty() ? "" : where.path + ": ") + message);
    }
    void Defer(PendingReference ref) override { pending_.push_back(std::move(ref)); }
    // The place of a value inside `where`: path is for the messages, pointer for the line index.
    // Without an index for the file the outer line stays.
    DataPlace Inner(const DataPlace& where, const std::string& key) override {
        DataPlace p = where;
        AppendField(p.path, key);
        p.pointer += "/" + key;
        auto it = lines_.find(p.file);
        if (it != lines_.end()) p.line = it->second.Line(p.pointer);
        return p;
    }

private:
    void Report(std::string problem) {
        if (++found_ <= kMaxListedProblems) problems_.push_back(std::move(problem));
    }
    bool Parse(const std::string& text, const std::string& file, json& top);
    void ReadTop(const json& top, const DataPlace& at, const std::string& path, int depth);
    void Include(const json& name, const DataPlace& item, const std::string& path, int depth);
    void ReadObject(const json& j, Object& o, const DataPlace& at);
    void ReadChildren(const json& j, Object& parent, const DataPlace& at);
    void ReadComponents(const json& j, Object& o, const DataPlace& at);
    Object* ResolvePath(const std::string& text, Object* from) const;
    void CheckTags();

    Scene& scene_;
    std::vector<std::string>& problems_;
    int found_ = 0;  // problems, listed or not
    std::map<std::string, JsonLines> lines_;
    std::vector<PendingReference> pending_;
    std::vector<std::pair<Component*, DataPlace>> made_;
    std::vector<std::pair<SceneTag, DataPlace>> tagsBorne_;
    std::set<std::string> loading_;  // files on the include path, against include cycles
    // Never goes down: it limits the whole scene, not one chain of includes.
    int included_ = 0;
    std::unordered_map<std::string, Object*> roots_;  // the scene's top-level objects by name
};

// Where a file is, for telling include cycles apart; the path as written when the file system
// cannot say (a name too long, say), which the read then reports.
std::string Canonical(const fs::path& path) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal().string() : canonical.string();
}

// "/objects/0/position" → "objects[0].position", as the other messages name fields.
std::string FieldOfPointer(std::string_view pointer) {
    std::string field;
    while (!pointer.empty()) {
        pointer.remove_prefix(1);
        const std::size_t slash = pointer.find('/');
        std::string key(pointer.substr(0, slash));
        pointer = slash == std::string_view::npos ? std::string_view() : pointer.substr(slash);
        // "~1" becomes a slash, "~0" a tilde. `at` then moves on past the new character, so "~01"
        // ends as "~1" and is not decoded again.
        for (std::size_t at = 0; (at = key.find('~', at)) != std::string::npos; ++at)
            key.replace(at, 2, at + 1 < key.size() && key[at + 1] == '1' ? "/" : "~");
        AppendField(field, key);
    }
    return field;
}

// Reads the text of `file` into `top`: the line index first, so that no byte the JSON reader
// mistakes or throws on reaches it.
bool Loader::Parse(const std::string& text, const std::string& file, json& top) {
    JsonLines lines = IndexJsonLines(text);
    if (const auto& r = lines.refusal) {
        const std::string field = FieldOfPointer(r->pointer);
        Report(file + ":" + std::to_string(r->line) + ": " + (field.empty() ? "" : field + ": ") + r->message);
        return false;
    }
    try {
        top = json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        // Cuts what() after its first colon, since the library's own prefix gives a position that
        // this message already has.
        Report(file + ":" + std::to_string(LineAtOffset(text, e.byte)) + ": not valid JSON: " +
               std::string(e.what()).substr(std::string(e.what()).find(':') + 2));
        return false;
    } catch (const json::exception& e) {
        Report(file + ":1: not valid JSON: " + e.what());
        return false;
    }
    // A repeated key does not stop the reading; it counts as a problem, so the load fails, but the
    // rest of the file is still checked.
    for (const auto& d : lines.duplicates)
        Report(file + ":" + std::to_string(d.line) + ": " + d.pointer.substr(1) + ": given twice");
    // Has to be in place before ReadTop, since Inner takes its lines from here.
    lines_[file] = std::move(lines);
    return true;
}

// False means nothing of the file could be used; true says only that its top object was read, with
// or without problems inside.
bool Loader::LoadText(const std::string& text, const std::string& path, int depth) {
    const std::string file = fs::path(path).filename().string();
    json top;
    if (!Parse(text, file, top)) return false;
    DataPlace at{file, 1, "", ""};
    if (!top.is_object()) {
        Error(at, "a scene file holds one object {\"objects\": [...], \"templates\": {...}}");
        return false;
    }
    const std::string canonical = Canonical(path);
    // On the include path only while its content is read: the file can be included again after
    // that, but not from within itself.
    loading_.insert(canonical);
    ReadTop(top, at, path, depth);
    loading_.erase(canonical);
    return true;
}

void Loader::CountUnlisted() {
    // With 130 found, 100 are listed and this adds "... and 30 more problems". It has to run last,
    // and goes around Report so as not to count itself.
    if (found_ > kMaxListedProblems)
        problems_.push_back("... and " + std::to_string(found_ - kMaxListedProblems) + " more problems");
}

void Loader::ReadTop(const json& top, const DataPlace& at, const std::string& path, int depth) {
    // The json type keeps keys sorted, not as written: "include" comes before "objects", and that
    // before "tags" and "templates". So reading an object must not count on this file's tags or
    // templates being known.
    for (const auto& [key, value] : top.items()) {
        const DataPlace here = Inner(at, key);
        if (key == "include") {
            if (!value.is_array()) {
                Error(here, "expected a list of file names");
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i)
                Include(value[i], Inner(here, std::to_string(i)), path, depth);
        } else if (key == "objects") {
            if (!value.is_array()) {
                Error(here, "expected a list of objects");
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                const DataPlace item = Inner(here, std::to_string(i));
                const json& j = value[i];
                const std::string name = j.is_object() && j.contains("name") && j["name"].is_string()
                                             ? j["name"].get<std::string>() : "";
                if (name.empty()) {
                    Error(item, "an object needs a \"name\"");
                    continue;
                }
                // A duplicate is still created and read, so that its own problems are told;
                // emplace then keeps the first, which paths go on finding. roots_ spans the
                // includes, so a root name must be unique over all files of the scene.
                if (roots_.count(name)) Error(item, "duplicate name \"" + name + "\"");
                Object& o = scene_.CreateObject(name);
                roots_.emplace(name, &o);
                ReadObject(j, o, item);
            }
        } else if (key == "templates") {
            if (!value.is_object()) {
                Error(here, "expected templates by name {\"Orc\": {...}}");
                continue;
            }
            for (const auto& [name, j] : value.items()) {
                const DataPlace item = Inner(here, name);
                if (scene_.FindTemplate(name)) Error(item, "duplicate template \"" + name + "\"");
                ReadObject(j, scene_.CreateTemplate(name), item);
            }
        } else if (const SceneSection* section = FindSceneSection(key)) {
            section->read(value, scene_, *this, here);
        } else {
            Error(here, "unknown section \"" + key + "\" (expected include, objects, templates" + SceneSectionNames() + ")");
        }
    }
}

void Loader::Include(const json& name, const DataPlace& item, const std::string& path, int depth) {
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
        return Error(item, "expected a file name");
    const std::string written = name.get<std::string>();
    // Beside the including file, which need not be the scene file itself.
    const fs::path included = fs::path(path).parent_path() / written;
    if (depth >= kMaxIncludeDepth || loading_.count(Canonical(included)))
        return Error(item, "includes itself, or includes nest too deep");
    if (++included_ > kMaxIncludedFiles)
        return Error(item, "more than " + std::to_string(kMaxIncludedFiles) + " files included in one scene");
    std::string text, why;
    if (!ReadTextFile(included, text, why)) return Error(item, "cannot include \"" + written + "\": " + why);
    // The result can be ignored: what failed was already reported and counted.
    LoadText(text, included.string(), depth + 1);
}

// Shared by root objects, children and templates. "name" is only checked for its kind here, as the
// caller has already created `o` under its name.
void Loader::ReadObject(const json& j, Object& o, const DataPlace& at) {
    if (!j.is_object()) return Error(at, "expected an object {\"name\": ..., \"components\": {...}}");
    for (const auto& [key, value] : j.items()) {
        const DataPlace here = Inner(at, key);
        if (key == "name") {
            if (!value.is_string()) Error(here, "expected a text");
        } else if (key == "tag") {
            if (value.is_string()) {
                o.SetTag(value.get<std::string>());
                // Kept for CheckTags, since the declarations may not have been read yet; an object
                // with no tag needs none.
                if (!o.GetTag().IsNone()) tagsBorne_.push_back({o.GetTag(), here});
            } else {
                Error(here, "expected a text");
            }
        } else if (key == "active") {
            if (value.is_boolean()) o.SetActive(value.get<bool>());
            else Error(here, "expected true or false");
        } else if (key == "position") {
            // Size and kinds are tested before the elements are converted: get on a text would
            // throw.
            if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
                o.SetLocalPosition({value[0].get<float>(), value[1].get<float>()});
            else Error(here, "expected a vector [x, y]");
        } else if (key == "rotation") {
            if (value.is_number()) o.SetLocalRotation(value.get<float>());
            else Error(here, "expected a number (degrees)");
        } else if (key == "components") {
            ReadComponents(value, o, here);
        } else if (key == "children") {
            ReadChildren(value, o, here);
        } else {
            Error(here, "unknown key \"" + key + "\" (expected name, tag, active, position, rotation, components, children)");
        }
    }
}

void Loader::ReadChildren(const json& j, Object& parent, const DataPlace& at) {
    if (!j.is_array()) return Error(at, "expected a list of objects");
    // Unique among siblings only: a Sprite under each of two parents is fine.
    std::set<std::string> names;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const DataPlace item = Inner(at, std::to_string(i));
        const json& c = j[i];
        const std::string name = c.is_object() && c.contains("name") && c["name"].is_string()
                                     ? c["name"].get<std::string>() : "";
        if (name.empty()) {
            Error(item, "an object needs a \"name\"");
            continue;
        }
        if (!names.insert(name).second) Error(item, "duplicate name \"" + name + "\" under " + parent.Path());
        // The path in messages names the child, "objects[0].children.Sprite"; the pointer keeps
        // the index, which the line lookup needs.
        DataPlace named = item;
        named.path = at.path + "." + name;
        ReadObject(c, scene_.CreateObject(name, &parent), named);
    }
}

void Loader::ReadComponents(const json& j, Object& o, const DataPlace& at) {
    if (!j.is_object()) return Error(at, "expected components by type {\"PlayerLife\": {...}}");
    // Sorted by type name, so components are added in that order whatever order the file has.
    for (const auto& [typeName, fields] : j.items()) {
        const DataPlace here = Inner(at, typeName);
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) {
            Error(here, "unknown component \"" + typeName + "\"");
            continue;
        }
        if (o.FindComponent(*type)) {
            Error(here, "the object already has a " + typeName);
            continue;
        }
        if (!fields.is_object()) {
            Error(here, "expected fields {\"name\": value}");
            continue;
        }
        Component& c = scene_.AddComponent(o, *type);
        made_.push_back({&c, here});
        for (const auto& [name, value] : fields.items()) {
            const DataPlace field = Inner(here, name);
            const FieldInfo* f = type->FindField(name);
            if (!f) Error(field, typeName + " has no field \"" + name + "\"");
            else if (!f->fromData) Error(field, "\"" + name + "\" is working state of " + typeName + "; scene data cannot set it");
            else f->codec->read(f->address(c), value, *this, field, &o);
        }
    }
}

// "Canvas/HealthBar" takes Canvas from roots_, then its child HealthBar. "../Bar" goes from `from`
// to its parent, then to the child Bar. Null for an empty text or at the first step that finds
// nothing.
Object* Loader::ResolvePath(const std::string& text, Object* from) const {
    if (text.empty()) return nullptr;
    // From the scene root, names only: the first through the table of roots.
    const bool relative = text[0] == '.';
    Object* at = from;
    std::string_view rest = text;
    if (!relative) {
        const std::size_t slash = rest.find('/');
        auto root = roots_.find(std::string(rest.substr(0, slash)));
        if (root == roots_.end()) return nullptr;
        at = root->second;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    while (at && !rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // ".." and "." have their meaning only in paths that start with a dot; in others they are
        // looked up as child names.
        if (relative && part == "..") at = at->ParentObject();
        else if (!relative || part != ".") at = at->FindChild(part);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return at;
}

// Needs all files read before, as a path may lead to an object that comes later or from another
// file. Errors use the place saved with the reference, so the line is that of the field.
void Loader::ResolveReferences() {
    for (PendingReference& r : pending_) {
        if (r.kind == PendingReference::Kind::Template) {
            const TemplateRef t = scene_.FindTemplate(r.text);
            if (!t) Error(r.place, "no template \"" + r.text + "\"");
            else r.assign(t.Id());
            continue;
        }
        Object* o = ResolvePath(r.text, r.from);
        if (!o) {
            Error(r.place, "no object \"" + r.text + "\"");
            continue;
        }
        if (r.kind == PendingReference::Kind::Object) {
            r.assign(o->Handle().Id());
            continue;
        }
        Component* c = o->FindComponent(*r.component);
        if (!c) Error(r.place, "\"" + r.text + "\" has no " + r.componentName);
        else r.assign(c->Id());
    }
}

void Loader::CheckComponents() {
    for (auto& [c, place] : made_) {
        // Runs after the references are assigned, so that both calls see them filled in; Check
        // then judges the values that OnValidate leaves.
        c->OnValidate();
        std::vector<std::string> found;
        c->Check(found);
        for (const std::string& p : found) Error(place, p);
    }
    CheckTags();
}

// Every tag the objects bear and the components' code looks for is one the scene declares
// (in any of its files); a type's missing tag is told once, at its first component.
void Loader::CheckTags() {
    for (const auto& [tag, place] : tagsBorne_)
        if (!scene_.Declares(tag)) Error(place, "the tag \"" + tag.Name() + "\" is not declared in the scene's \"tags\"");
    std::set<std::pair<const TypeInfo*, std::uint32_t>> told;
    // Undeclared is tested first, so `told` takes in only missing tags; the insert succeeds once
    // per type and tag. Fifty SimpleEnemie components missing one tag give one message.
    for (const auto& [c, place] : made_)
        for (SceneTag tag : c->Type().tags)
            if (!scene_.Declares(tag) && told.insert({&c->Type(), tag.Number()}).second)
                Error(place, c->Type().name + " looks for the tag \"" + tag.Name() +
                                 "\", which the scene's \"tags\" does not declare");
}

}  // namespace

// If the scene file itself yields nothing, the later passes are left out. Nothing is undone on
// failure: the scene keeps what was made, so the caller must not go on with it.
bool LoadSceneText(const std::string& text, const std::string& fileName, Scene& scene,
                   std::vector<std::string>& problems) {
    Loader loader(scene, problems);
    if (loader.LoadText(text, fileName, 0)) {
        loader.ResolveReferences();
        loader.CheckComponents();
    }
    loader.CountUnlisted();
    return !loader.Failed();
}

bool LoadSceneFile(const std::string& path, Scene& scene, std::vector<std::string>& problems) {
    std::string text, why;
    if (!ReadTextFile(path, text, why)) {
        problems.push_back(path + ": cannot read the scene file (" + why + ")");
        return false;
    }
    return LoadSceneText(text, path, scene, problems);
}

}  // namespace ember
