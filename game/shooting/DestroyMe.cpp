#include "shooting/DestroyMe.h"

#include <ls/Engine.h>

namespace ls {

void DestroyMe::onEnable() {
    invoke([this] { engine().destroy(&object()); }, 5.0);
}

} // namespace ls
