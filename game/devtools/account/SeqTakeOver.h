#pragma once
// "60_TakeOver": moves an account between devices by transfer code. Its menu
// issues a code for this device's account (shown at the top) or takes over
// the account of a typed code; after a take-over the game starts again from
// the logo. Both operations go through the network system, so they stamp and
// update the running game's own account.
#include <memory>
#include <string>

#include "game/core/EnumNames.h"
#include "game/core/SeqBasic.h"
#include "game/core/StateMachine.h"
#include "game/online/wire/AccountRecords.h"
#include "platform/asset/ComponentRegistry.h"
#include "platform/routine/Routine.h"

class SeqTakeOver : public SeqBasic {
    PLATFORM_REGISTRABLE(SeqTakeOver);

public:
    enum class State : int { Init = 0, CreateTransferId = 1, TransferAccount = 2, MainUpdate = 3 };
    CLASS_ENUM_NAMES(State, Init, CreateTransferId, TransferAccount, MainUpdate)

    State CurrentState() const { return _stateMachine.Current(); }
    const std::string& TransferOpenId() const { return _transferOpenId; }
    const std::string& TransferPassId() const { return _transferPassId; }

protected:
    void Awake() override { _stateMachine.RegisterCoroutineThis(*this); }
    // The fade-in waits for Init.
    void Start() override {}
    void Update() override { _stateMachine.Update(); }
    void AddMenu() override;

private:
    platform::Routine Init();
    platform::Routine CreateTransferId();
    platform::Routine TransferAccount();
    platform::Routine MainUpdate();
    ROUTINE_METHODS(SeqTakeOver, Init, CreateTransferId, TransferAccount, MainUpdate)

    StateMachine<State> _stateMachine{State::Init};
    std::shared_ptr<RequestCreateTransferId> _requestCreateTransferId;
    std::shared_ptr<RequestTransfer> _requestTransfer;
    std::string _inputTransferOpenId;
    std::string _inputTransferPassId;
    std::string _transferOpenId;
    std::string _transferPassId;
};
