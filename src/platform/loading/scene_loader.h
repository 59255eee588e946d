// Reads a scene file (data/scenes/NAME.json, comments allowed) into a scene: its objects with
// their tags, active flags, children, components and field values, and its templates.
//
//     {
//       "include": ["enemies.json"],       // more templates, from files beside this one
//       "tags": ["Player", "Enemie"],       // every tag borne here or looked for by its components
//       "objects": [
//         {"name": "Player", "tag": "Player", "position": [0, 0],
//          "components": {"PlayerLife": {"maxlife": 20, "hbScript": "Canvas/HealthBar"}},
//          "children": [{"name": "Sprite", "components": {"Sprite": {"image": "mage"}}}]}
//       ],
//       "templates": {"Orc": {"tag": "Enemie", "components": {"SimpleEnemie": {"speed": 1.4}}}}
//     }
//
// References: an object path from the scene root ("Canvas/HealthBar"), or from the object that
// holds the field ("." itself, "./Sprite" its child, ".." its parent); a component reference is
// the path of the object that carries it; a template reference is the template's name.
//
// A tag that an object bears, or that a component's type looks for (TypeBuilder::UsesTag), must
// be declared in the "tags" of the scene's file or of one of its includes.
//
// Every problem is reported with file, line and the path of the field; a scene with any problem
// is not started. No part of a bad file can crash the game.
#pragma once

#include <string>
#include <vector>

namespace ember {

class Scene;

// Fills `scene` from the file at `path`; false (and every problem in `problems`) on failure.
bool LoadSceneFile(const std::string& path, Scene& scene, std::vector<std::string>& problems);

// The same from a text already in memory; `fileName` is used in messages and to find includes.
bool LoadSceneText(const std::string& text, const std::string& fileName, Scene& scene,
                   std::vector<std::string>& problems);

}  // namespace ember
