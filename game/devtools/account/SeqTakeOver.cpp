/*
 * Draws the transfer menu and runs its two account operations as routines of a state machine. A
 * button press stores a request in a member and then switches state; the routine of that state
 * reads the request and waits for the network. MainUpdate is the idle state between operations.
 * Issued codes are kept in members that the labels at the top read on the next draw.
 */
#include "game/devtools/account/SeqTakeOver.h"

#include "game/core/DialogManager.h"
#include "game/core/SceneDef.h"
#include "game/core/SequenceManager.h"
#include "game/data/MessageTextSystem.h"
#include "game/online/NetworkSystem.h"
#include "platform/object/SceneManager.h"
#include "platform/ui/immediate/Gui.h"

PLATFORM_REGISTER_COMPONENT(SeqTakeOver, "SeqTakeOver") {}

using platform::Gui;

void SeqTakeOver::AddMenu() {
    Gui::Label("TransferOpenId:" + _transferOpenId);
    Gui::Label("TransferPassId:" + _transferPassId);
    if (Gui::Button("CreateTransferId", GetMinWidth(), GetMinHeight())) {
        // The request is stored before the state changes, since CreateTransferId goes straight
        // back to idle without one.
        _requestCreateTransferId = std::make_shared<RequestCreateTransferId>();
        _stateMachine.Next(State::CreateTransferId);
    }
    Gui::Label("OpenId");
    // The field hands back the edited text, which must be stored or the typing is lost on the next
    // draw.
    _inputTransferOpenId = Gui::TextField(_inputTransferOpenId);
    Gui::Label("TransferId");
    _inputTransferPassId = Gui::TextField(_inputTransferPassId);
    if (Gui::Button("TransferAccount", GetMinWidth(), GetMinHeight())) {
        _requestTransfer = std::make_shared<RequestTransfer>();
        _requestTransfer->TransferId = _inputTransferPassId;
        _stateMachine.Next(State::TransferAccount);
    }
    AddBackToHome();
}

platform::Routine SeqTakeOver::Init() {
    while (SequenceManager::Instance() == nullptr) co_yield nullptr;
    co_yield SequenceManager::Instance()->PermissionFadeIn();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqTakeOver::MainUpdate() {
    // Keeps the idle state alive until a button changes it; each pass yields so that the frame can
    // go on.
    for (;;) co_yield nullptr;
}

platform::Routine SeqTakeOver::CreateTransferId() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr || !_requestCreateTransferId) {
        _stateMachine.Next(State::MainUpdate);
        co_return;
    }
    // Starts true, so only a reported refusal can lead to the error dialog. TransferAccount starts
    // from false instead and needs a reported success.
    bool success = true;
    // The callback runs inside the operation, while this routine waits for it.
    NetworkSystem::OnCreateTransferId onIssued = [this, &success](bool ok,
                                                                  std::shared_ptr<ResponseCreateTransferId> reply) {
        // An accepted reply without a body leaves the codes on display as they were.
        if (ok && reply) {
            _transferOpenId = reply->OpenId;
            _transferPassId = reply->TransferId;
        }
        if (!ok) success = false;
    };
    co_yield network->CreateTransferId(*_requestCreateTransferId, std::move(onIssued));
    // A refusal has already sent the game to the logo through the network
    // error; a second dialog on a scene being replaced would only flash.
    const bool leaving = platform::SceneManager::IsLoadPending() ||
                         (SequenceManager::Instance() && SequenceManager::Instance()->IsFade());
    if (!success && !leaving) {
        DialogManager::DialogOk dialog;
        dialog.Title = MessageTextSystem::NetworkError();
        dialog.Message = MessageTextSystem::NotCreateTransferId();
        dialog.OnClick = [] {};
        co_yield DialogManager::OpenOk(std::move(dialog));
    }
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqTakeOver::TransferAccount() {
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr || !_requestTransfer) co_return;
    bool success = false;
    // The flag lives in the routine's own frame, which stays in place while it waits, so the
    // callback can write to it by reference.
    co_yield network->TransferAccount(*_requestTransfer, [&success](bool ok) { success = ok; });
    DialogManager::DialogOk dialog;
    if (success) {
        dialog.Title = MessageTextSystem::Transfer();
        dialog.Message = MessageTextSystem::SuccessTransfer();
        // The logo is opened from the click, so the success message stays until it has been
        // dismissed.
        dialog.OnClick = [] {
            if (SequenceManager* sequencer = SequenceManager::Instance())
                sequencer->NextScene(SceneDef::Logo, true, SequenceManager::Priority::Normal);
        };
    } else {
        dialog.Title = MessageTextSystem::NetworkError();
        dialog.Message = MessageTextSystem::NotTransferAccount();
        dialog.OnClick = [] {};
    }
    co_yield DialogManager::OpenOk(std::move(dialog));
}
