/*
 * Keeps leaving a state apart from entering it, so states with and without a payload share one
 * base.
 */
#pragma once

namespace Infrastructure::States {

class IExitableState {
public:
    virtual ~IExitableState() = default;
    virtual void Exit() = 0;
};

class IState : public IExitableState {
public:
    virtual void Enter() = 0;
};

template <class TPayload>
class IPayLoadedState : public IExitableState {
public:
    virtual void Enter(TPayload payLoad) = 0;
};

}  // namespace Infrastructure::States
