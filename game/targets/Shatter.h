#pragma once
// Pieces flying apart where a solid thing broke: on start every child rigid body of the object
// gets a velocity away from the player, spread at random, and a tumble.
#include <ls/Component.h>

#include <string>

namespace ls {

class Engine;
class SceneObject;

class Shatter : public Component {
public:
    float speed = 3;  // metres per second, along +z (away from the player)
    float spread = 2; // metres per second of random sideways and upward speed

    void start() override;
};

// Puts a copy of the pieces template `templ` where `source` stands, with its rotation and scale
// and the colour of its mesh. Null (and a log line) when the template is missing.
SceneObject* shatterInto(Engine& engine, const SceneObject& source, const std::string& templ);

} // namespace ls
