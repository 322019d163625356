#include "targets/DisableMesh.h"

#include <ls/Render.h>
#include <ls/SceneObject.h>

namespace ls {

void DisableMesh::start() {
    if (auto* mesh = object().getComponent<MeshRenderer>()) mesh->setEnabled(false);
}

} // namespace ls
