// Registration of the moving targets and animated props.
#include "targets/BoxMover.h"
#include "targets/DisableMesh.h"
#include "targets/Drone.h"
#include "targets/HumanTarget.h"
#include "targets/MoveParallel.h"
#include "targets/MoveTarget.h"
#include "targets/PingPong.h"
#include "targets/PingpongRealTime.h"
#include "targets/RandomFall.h"
#include "targets/RotateObject.h"
#include "targets/ScaleMe.h"
#include "targets/Shatter.h"

#include <ls/TypeRegistry.h>

namespace ls {

void registerTargetComponents() {
    registry()
        .add<MoveTarget>("MoveTarget")
        .field("target", &MoveTarget::target)
        .field("axis", &MoveTarget::axis)
        .field("inititialPos", &MoveTarget::inititialPos)
        .field("finalPos", &MoveTarget::finalPos)
        .field("timeToMove", &MoveTarget::timeToMove, 0, kFieldMaxSeconds)
        .field("easeEffect", &MoveTarget::easeEffect)
        .field("startDelay", &MoveTarget::startDelay, 0, kFieldMaxSeconds)
        .field("passOver", &MoveTarget::passOver)
        .field("middlePos", &MoveTarget::middlePos)
        .field("middleWaitDelay", &MoveTarget::middleWaitDelay, 0, kFieldMaxSeconds)
        .op("MoveToInitPos", &MoveTarget::MoveToInitPos)
        .op("MoveToFinalPos", &MoveTarget::MoveToFinalPos)
        .op("MoveToLastPos", &MoveTarget::MoveToLastPos)
        .op("JumpToInitPos", &MoveTarget::JumpToInitPos);

    registry()
        .add<HumanTarget>("HumanTarget")
        .field("myParent", &HumanTarget::myParent)
        .field("tweenTime", &HumanTarget::tweenTime, 0, kFieldMaxSeconds)
        .field("easetype_Back", &HumanTarget::easetype_Back)
        .field("easetype_Front", &HumanTarget::easetype_Front)
        .op("TweenBack", &HumanTarget::TweenBack)
        .op("TweenNormal", &HumanTarget::TweenNormal);

    registry()
        .add<Drone>("Drone")
        .field("initPos", &Drone::initPos)
        .field("_posIndex", &Drone::_posIndex)
        .field("_pos", &Drone::_pos)
        .op("PingPong", &Drone::PingPong)
        .op("MovePos", &Drone::MovePos);

    registry()
        .add<BoxMover>("BoxMover")
        .field("target", &BoxMover::target)
        .field("box", &BoxMover::box)
        .field("isTriggered", &BoxMover::isTriggered)
        .field("time", &BoxMover::time, 0, kFieldMaxSeconds)
        .field("loopBack", &BoxMover::loopBack)
        .field("loopBackAgain", &BoxMover::loopBackAgain)
        .field("triggeredIndex", &BoxMover::triggeredIndex, 0, kFieldMaxCount);

    registry()
        .add<RandomFall>("RandomFall")
        .field("axis", &RandomFall::axis)
        .field("angle", &RandomFall::angle)
        .field("myParent", &RandomFall::myParent)
        .field("tweenTime", &RandomFall::tweenTime, 0, kFieldMaxSeconds)
        .field("easetype_Back", &RandomFall::easetype_Back)
        .field("easetype_Front", &RandomFall::easetype_Front)
        .field("fallTime", &RandomFall::fallTime, 0, kFieldMaxSeconds)
        .op("TweenBack", &RandomFall::TweenBack)
        .op("TweenNormal", &RandomFall::TweenNormal);

    registry()
        .add<RotateObject>("RotateObject")
        .field("target", &RotateObject::target)
        .field("r_type", &RotateObject::r_type)
        .field("axis", &RotateObject::axis)
        .field("pendulum_dist", &RotateObject::pendulum_dist)
        .field("pendumum_time", &RotateObject::pendumum_time, 0, kFieldMaxSeconds)
        .field("speed", &RotateObject::speed)
        .field("isPause", &RotateObject::isPause);

    registry()
        .add<MoveParallel>("MoveParallel")
        .field("axis", &MoveParallel::axis)
        .field("moveTo", &MoveParallel::moveTo)
        .field("buttons", &MoveParallel::buttons)
        .field("time", &MoveParallel::time, 0, kFieldMaxSeconds)
        .field("delay", &MoveParallel::delay, 0, kFieldMaxSeconds)
        .field("buttonQueDelay", &MoveParallel::buttonQueDelay, 0, kFieldMaxSeconds)
        .field("easetype", &MoveParallel::easetype);

    registry()
        .add<PingPong>("PingPong")
        .field("x", &PingPong::x)
        .field("y", &PingPong::y)
        .field("time", &PingPong::time, 0, kFieldMaxSeconds)
        .field("startAfter", &PingPong::startAfter, 0, kFieldMaxSeconds);

    registry().add<Pingpong>("Pingpong").inherits<PingPong>().field("easetype", &Pingpong::easetype);

    registry()
        .add<ScaleMe>("ScaleMe")
        .field("buttons", &ScaleMe::buttons)
        .field("moveBtns", &ScaleMe::moveBtns)
        .field("time", &ScaleMe::time, 0, kFieldMaxSeconds)
        .field("delay", &ScaleMe::delay, 0, kFieldMaxSeconds)
        .field("buttonQueDelay", &ScaleMe::buttonQueDelay, 0, kFieldMaxSeconds)
        .field("easetype", &ScaleMe::easetype);

    registry().add<DisableMesh>("DisableMesh");
    registry().add<Shatter>("Shatter").field("speed", &Shatter::speed).field("spread", &Shatter::spread);
}

} // namespace ls
