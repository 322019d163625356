#pragma once
// Small helpers shared by the shooting components.
#include <ls/Math.h>
#include <ls/Ref.h>

#include <string>

namespace ls {

class Engine;
class SceneObject;

namespace shot {

void setShown(const Ref<SceneObject>& obj, bool shown);
// A copy of a template-made object: the template named like the object, at a pose, under a
// parent. Null (and a log line) when there is no such template.
SceneObject* copyOf(Engine& engine, const SceneObject& original, const Vec3& position, const Quat& rotation, SceneObject* parent = nullptr);
// The rotation whose forward axis is dir (identity for a zero direction).
Quat lookRotation(const Vec3& dir);
Vec3 normalizedOrZero(const Vec3& v);

} // namespace shot
} // namespace ls
