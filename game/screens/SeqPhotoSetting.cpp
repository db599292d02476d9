/*
 * Lets the player give skill pieces their own photos. Init creates the bar, the hidden filter
 * panel and the list in turn, then LoadItemList fills the list and MainUpdate idles. A tapped
 * piece is remembered in _selectItemData and its picture path in _filePath, which LoadTexture
 * shows in the panel. Saving writes the photo for the remembered piece, and both saving and a
 * confirmed reset reload the list.
 */
#include "game/screens/SeqPhotoSetting.h"

#include "game/core/CustomResourceSystem.h"
#include "game/core/DialogManager.h"
#include "game/data/LocalSaveSystem.h"
#include "game/data/MessageTextSystem.h"
#include "game/items/model/ItemData.h"
#include "game/items/model/ItemUtil.h"
#include "game/online/NetworkSystem.h"
#include "game/screens/PhotoFile.h"
#include "platform/object/Log.h"
#include "platform/render/Graphics.h"

PLATFORM_REGISTER_COMPONENT(SeqPhotoSetting, "SeqPhotoSetting") {}

void SeqPhotoSetting::Awake() { _stateMachine.RegisterCoroutineThis(*this); }

platform::Routine SeqPhotoSetting::Init() {
    while (CustomResourceSystem::Instance() == nullptr) co_yield nullptr;
    platform::Ref<SeqPhotoSetting> self(this);
    bool barReady = false;
    // The bar itself is not kept; only its arrival matters, and a null one also lets the scene go
    // on.
    HomeUIBridge::Instantiate(HomeUIBridge::ParticleMode::Dust, [&barReady](HomeUIBridge*) { barReady = true; });
    while (!barReady) co_yield nullptr;
    bool filterReady = false;
    PhotoFilterBridge::Instantiate([self, &filterReady](PhotoFilterBridge* panel) {
        // Set before the null check, so a missing panel does not hold up the scene; every later
        // use of the panel checks for it.
        filterReady = true;
        if (!self || panel == nullptr) return;
        self->_photoFilterBridge = panel;
        panel->Initialize(
            [self](std::optional<std::string> path) {
                if (self) self->OnLoad(std::move(path));
            },
            [self](std::shared_ptr<platform::Texture> picture) {
                if (self) self->OnSave(std::move(picture));
            });
        // Stays hidden until LoadTexture has prepared a picture for it.
        panel->SetActive(false);
    });
    while (!filterReady) co_yield nullptr;
    PhotoSettingBridge::Instantiate([self](PhotoSettingBridge* list) {
        if (!self || list == nullptr) return;
        self->_photoSettingBridge = list;
        list->SetEvent([self] {
            if (self) self->AllReset();
        });
        list->SetOnUse([self](ItemPanel* panel, std::shared_ptr<ItemData> item) {
            if (self) self->OnUse(panel, std::move(item));
        });
    });
    while (!_photoSettingBridge) co_yield nullptr;
    _stateMachine.Next(State::LoadItemList);
}

platform::Routine SeqPhotoSetting::LoadItemList() {
    if (!_photoSettingBridge) co_return;
    // The state is entered again after each save and reset, so without this the pieces would be
    // added a second time.
    _photoSettingBridge->ClearItem();
    NetworkSystem* network = NetworkSystem::Instance();
    if (network == nullptr) co_return;
    bool listed = false;
    platform::Ref<SeqPhotoSetting> self(this);
    co_yield network->GetItemList([self, &listed](bool success, std::shared_ptr<ResponseItemData> reply) {
        if (!self || !success || !reply || !self->_photoSettingBridge) return;
        for (const auto& record : reply->Items) {
            // Empty records, records that do not convert and pieces of other types are skipped one
            // by one, so a bad record does not cost the rest of the list.
            if (!record) continue;
            std::optional<ItemUtil::ResultStruct> item = ItemUtil::ConvertItemData(*record);
            if (item && item->ItemData && item->Type == ItemData::ItemType::Skill)
                self->_photoSettingBridge->AddItem(item->ItemData);
        }
        listed = true;
    });
    // A failed list keeps the scene here; the menu bar still leads away.
    if (!listed) co_return;
    // Shown only after the whole reply has been added. Until MainUpdate follows, OnUse turns taps
    // away.
    _photoSettingBridge->ViewSkill();
    _stateMachine.Next(State::MainUpdate);
}

platform::Routine SeqPhotoSetting::MainUpdate() {
    for (;;) co_yield nullptr;
}

platform::Routine SeqPhotoSetting::LoadTexture() {
    // The panel's settings from the piece before are reset first, before the new picture arrives.
    if (_photoFilterBridge) _photoFilterBridge->ResetValue();
    // With no path there is nothing to load, and the panel still opens.
    if (_filePath) {
        if (CustomResourceSystem* loader = CustomResourceSystem::Instance()) {
            platform::Ref<SeqPhotoSetting> self(this);
            co_yield loader->LoadAsyncTexture(*_filePath, [self](std::shared_ptr<platform::Texture> texture) {
                // A listed file that has gone leaves the panel's picture as it was.
                if (self && texture && self->_photoFilterBridge) self->_photoFilterBridge->SetTexture(std::move(texture));
            });
        }
    }
    // Comes after the awaited load, so the panel does not appear while its picture is still
    // loading.
    if (_photoFilterBridge) _photoFilterBridge->SetActive(true);
    _stateMachine.Next(State::MainUpdate);
}

void SeqPhotoSetting::OnUse(ItemPanel*, std::shared_ptr<ItemData> itemData) {
    // A tap while the list or a picture loads would start the loading over.
    if (CurrentState() != State::MainUpdate || !itemData || !itemData->JsonData()) return;
    // Kept for OnSave, which gets only a picture from the panel and needs the piece to file it
    // under.
    _selectItemData = itemData;
    // Without this, a piece that has no photo of its own would open with the path of the piece
    // tapped before it.
    _filePath.reset();
    if (LocalSaveSystem* save = LocalSaveSystem::Instance())
        if (auto name = save->Data().ItemPhotoSettingDatabase.FindItemPhotoName(itemData->JsonData()->Id,
                                                                                 itemData->SystemName()))
            _filePath = PhotoFile::PathOf(*name);
    _stateMachine.Next(State::LoadTexture);
}

// Replaces only the path. The selected piece stays, so a picture chosen in the panel is still
// saved for the piece that was tapped.
void SeqPhotoSetting::OnLoad(std::optional<std::string> path) {
    _filePath = std::move(path);
    _stateMachine.Next(State::LoadTexture);
}

// Closes the panel in any case. Without a picture or a selected piece nothing is written, but the
// list is still reloaded, which brings the scene back to idling.
void SeqPhotoSetting::OnSave(std::shared_ptr<platform::Texture> texture) {
    if (_photoFilterBridge) _photoFilterBridge->SetActive(false);
    if (texture && _selectItemData && _selectItemData->JsonData()) {
        const int id = _selectItemData->JsonData()->Id;
        const std::string& systemName = _selectItemData->SystemName();
        // A name unfit for a file name writes nothing.
        if (const auto name = PhotoFile::SettingName(id, _selectItemData->MultiId(), systemName))
            PhotoFile::Register(id, systemName, *name, platform::Graphics::ReadPixels(*texture), texture->Width(),
                                texture->Height());
        else
            platform::Log::Error("no photo for the piece \"" + systemName + "\": its name is unfit for a file");
    }
    _stateMachine.Next(State::LoadItemList);
}

void SeqPhotoSetting::AllReset() {
    // One question at a time; the answer decides.
    if (_resetAsked) return;
    _resetAsked = true;
    // Runs beside the state machine rather than as a state, so opening the question does not stop
    // the current state's routine.
    StartCoroutine(ConfirmReset());
}

platform::Routine SeqPhotoSetting::ConfirmReset() {
    bool yes = false;
    DialogManager::DialogYesNo dialog;
    dialog.Title = MessageTextSystem::UI_Confirm();
    dialog.Message = MessageTextSystem::ResetMsg();
    dialog.OnYes = [&yes] { yes = true; };
    dialog.OnNo = [] {};
    // Waits for the dialog to finish; the answer is then read from the local that OnYes sets, so a
    // close without Yes counts as No.
    co_yield DialogManager::OpenYesNo(std::move(dialog));
    // Released before the answer is looked at, so the button works again after a No as well.
    _resetAsked = false;
    if (!yes) co_return;
    PhotoFile::AllReset();
    // The list is rebuilt only after the photos have been removed, so it is not filled from the
    // state before the reset.
    _stateMachine.Next(State::LoadItemList);
}
