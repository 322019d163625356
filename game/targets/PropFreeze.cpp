#include "targets/PropFreeze.h"

#include "targets/BoxMover.h"
#include "targets/MoveTarget.h"
#include "targets/RandomFall.h"
#include "targets/RotateObject.h"

#include <ls/Engine.h>
#include <ls/SceneObject.h>
#include <ls/Tween.h>

namespace ls {

namespace {
template <class T>
void collect(Engine& engine, std::vector<Ref<T>>& out) {
    // Clearing first keeps a repeated collection from listing the same prop twice.
    out.clear();
    for (T* c : engine.findAll<T>()) out.emplace_back(c);
}
} // namespace

void collectProps(Engine& engine, std::vector<Ref<RotateObject>>& rotateobject, std::vector<Ref<MoveTarget>>& movetarget,
                  std::vector<Ref<RandomFall>>& randomfall, std::vector<Ref<BoxMover>>& boxmover) {
    collect(engine, rotateobject);
    collect(engine, movetarget);
    collect(engine, randomfall);
    collect(engine, boxmover);
}

namespace {
// Pauses or resumes the frozen objects' tweens; a rotating prop's own spin follows.
void setPropsPaused(bool paused, const std::vector<Ref<RotateObject>>& rotateobject, const std::vector<Ref<MoveTarget>>& movetarget,
                    const std::vector<Ref<RandomFall>>& randomfall, const std::vector<Ref<BoxMover>>& boxmover) {
    auto apply = [paused](SceneObject* obj) {
        if (paused) tween::pause(obj);
        else tween::resume(obj);
    };
    for (const auto& r : rotateobject)
        if (r) {
            apply(r->target.get());
            r->isPause = paused;
        }
    for (const auto& m : movetarget)
        if (m && m->target) apply(m->target.get());
    for (const auto& f : randomfall)
        if (f) apply(&f->object());
    for (const auto& b : boxmover)
        if (b) apply(b->target.get());
}
} // namespace

void pauseProps(const std::vector<Ref<RotateObject>>& rotateobject, const std::vector<Ref<MoveTarget>>& movetarget,
                const std::vector<Ref<RandomFall>>& randomfall, const std::vector<Ref<BoxMover>>& boxmover) {
    setPropsPaused(true, rotateobject, movetarget, randomfall, boxmover);
}

void resumeProps(const std::vector<Ref<RotateObject>>& rotateobject, const std::vector<Ref<MoveTarget>>& movetarget,
                 const std::vector<Ref<RandomFall>>& randomfall, const std::vector<Ref<BoxMover>>& boxmover) {
    setPropsPaused(false, rotateobject, movetarget, randomfall, boxmover);
}

} // namespace ls
