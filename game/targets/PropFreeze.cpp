#include "targets/PropFreeze.h"

#include "targets/BoxMover.h"
#include "targets/MoveTarget.h"
#include "targets/RandomFall.h"
#include "targets/RotateObject.h"

#include <ls/Engine.h>
#include <ls/Tween.h>

namespace ls {

namespace {
template <class T>
void collect(Engine& engine, std::vector<Ref<T>>& out) {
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

void pauseProps(const std::vector<Ref<RotateObject>>& rotateobject, const std::vector<Ref<MoveTarget>>& movetarget,
                const std::vector<Ref<RandomFall>>& randomfall, const std::vector<Ref<BoxMover>>& boxmover) {
    for (const auto& r : rotateobject)
        if (r) {
            tween::pause(r->target.get());
            r->isPause = true;
        }
    for (const auto& m : movetarget)
        if (m && m->target) tween::pause(m->target.get());
    for (const auto& f : randomfall)
        if (f) tween::pause(&f->object());
    for (const auto& b : boxmover)
        if (b) tween::pause(b->target.get());
}

void resumeProps(const std::vector<Ref<RotateObject>>& rotateobject, const std::vector<Ref<MoveTarget>>& movetarget,
                 const std::vector<Ref<RandomFall>>& randomfall, const std::vector<Ref<BoxMover>>& boxmover) {
    for (const auto& r : rotateobject)
        if (r) {
            tween::resume(r->target.get());
            r->isPause = false;
        }
    for (const auto& f : randomfall)
        if (f) tween::resume(&f->object());
    for (const auto& m : movetarget)
        if (m && m->target) tween::resume(m->target.get());
    for (const auto& b : boxmover)
        if (b) tween::resume(b->target.get());
}

} // namespace ls
