/*
 * Keeps one text under one key of the browser's local storage and turns the browser's exceptions
 * into plain results. The methods reach the storage through three small JavaScript functions, and
 * SetAside combines them to move the text to an unused key.
 */
#include "platform/device/web/local_storage_settings.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

namespace ember {

namespace {

// localStorage throws where the browser forbids it, so every call is guarded; null means
// "nothing there" or "not allowed", which the game treats alike.
EM_JS(char*, ember_storage_get, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        // Bytes in UTF-8 plus the terminator: "é" needs 2 + 1 = 3. An empty text still gets one
        // byte, so it differs from null. The caller must free the block.
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, ember_storage_set, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, ember_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

}  // namespace

std::optional<std::string> LocalStorageSettings::Read() {
    char* text = ember_storage_get(key_.c_str());
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

bool LocalStorageSettings::Write(const std::string& text) {
    return ember_storage_set(key_.c_str(), text.c_str()) != 0;
}

bool LocalStorageSettings::Remove() {
    ember_storage_remove(key_.c_str());
    return true;
}

std::optional<std::string> LocalStorageSettings::SetAside(std::string& why) {
    const std::optional<std::string> text = Read();
    if (!text) return why = "the browser's local storage cannot be read", std::nullopt;
    const std::string first = key_ + ".damaged-" + std::to_string(std::time(nullptr));
    std::string aside = first;
    // Each probe that finds a text returns a heap copy, freed before the next name is tried.
    for (int n = 2; char* taken = ember_storage_get(aside.c_str()); ++n) {
        std::free(taken);
        aside = first + "-" + std::to_string(n);
    }
    // The original is removed only once the copy is stored, so a refusal loses nothing.
    if (!ember_storage_set(aside.c_str(), text->c_str()))
        return why = "the browser's local storage refused a copy", std::nullopt;
    ember_storage_remove(key_.c_str());
    return aside;
}

}  // namespace ember
