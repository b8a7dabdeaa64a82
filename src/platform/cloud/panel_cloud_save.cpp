/*
 * Runs the cloud save panel, whose row buttons start uploads, downloads and deletions through
 * SDKManager. A button first asks for confirmation, then raises a waiting panel and starts the
 * request. Results come as states of SDKManager, which onUpdate looks at in each pass and answers
 * with a message and, where data changed, a fresh list. Local rows are built directly from the
 * records, cloud rows only after a load has succeeded.
 */
#include "platform/manager/sdk_manager.h"
#include "ui/framework/panel_confirm.h"
#include "ui/framework/panel_message.h"
#include "ui/framework/ui_manager.h"
#include "ui/setup/record_row.h"

namespace game {

/// A local slot. Its template offers the button only while the row is selected.
class PanelCloudSave_localItem final : public RecordRow {};
/// A cloud copy; likewise.
class PanelCloudSave_cloudItem final : public RecordRow {};

/// Shows the local slots beside their cloud copies, and uploads, downloads and deletes those.
class PanelCloudSave final : public UIPanelBase {
    static constexpr int PatienceSeconds = 10;
    // The waiting panel's exit result when its time runs out; other results show no message.
    static constexpr int TimedOut = -1;
    // Custom data of 39 bytes is skipped without an attempt to read a summary, while 40 is tried.
    static constexpr std::size_t ShortestSummary = 40;

    void onEnter() override {
        UIPanelBase::onEnter();
        cloudRows_.attach(child("panel_cloud"));
        localRows_.attach(child("panel_local"));
        // Only starts the request; the cloud rows appear once onUpdate sees the load succeed.
        loadCloudData();
        loadLocalSaveRcd();
    }

    void onButtonClick(Object& button) override {
        if (button.name() == "btn_cancel") close();
    }

    void onUpdate() override {
        using enum enumSDKState;
        SDKManager& sdk = SDKManager::Instance();
        if (takeState(sdk.cloudSaveUpState, ok)) onCloudSaveUpOk();
        if (takeState(sdk.cloudSaveUpState, fail)) finish("s_cloudsaveup_fail");
        if (takeState(sdk.cloudSaveLoadState, ok)) onCloudSaveLoadOk();
        // Does not use finish, because a load raises no waiting panel, and popping one could
        // remove that of another request.
        if (takeState(sdk.cloudSaveLoadState, fail)) PanelMessage::showMessage("s_cloudsaveload_fail");
        if (takeState(sdk.cloudSaveDownloadState, ok)) {
            // A download changes the local records, so their rows are rebuilt.
            loadLocalSaveRcd();
            finish("s_cloudsavedownload_ok");
        }
        if (takeState(sdk.cloudSaveDownloadState, fail)) finish("s_cloudsavedownload_fail");
        if (takeState(sdk.cloudSaveDelState, ok)) {
            finish("s_cloudsavedel_ok");
            // The deleted copy's row stays until this load succeeds and the rows are rebuilt.
            loadCloudData();
        }
        if (takeState(sdk.cloudSaveDelState, fail)) finish("s_cloudsavedel_fail");
    }

    static void loadCloudData() { SDKManager::Instance().CloudSaveLoad(); }

    void loadLocalSaveRcd() {
        localRows_.clear();
        for (const GameRecord& record : recordsNewestFirst()) {
            RecordRow& row = localRows_.add<PanelCloudSave_localItem>("ui/PanelCloudSave-localItem.prefab", record);
            offer(row, "btn_up", "s_cloudSaveUpConfirm", "s_cloudsaveup_timeout", [this](const GameRecord& slot) {
                // Set before the request so that onCloudSaveUpOk knows which slot to link to the
                // new copy.
                uploaded_ = slot.index;
                SDKManager::Instance().CloudSaveUp(slot);
            });
        }
    }

    void onCloudSaveLoadOk() {
        cloudRows_.clear();
        for (const CloudSaveData& entry : SDKManager::Instance().cloudSaveDataList) {
            std::optional<GameRecord> record =
                entry.customData.size() >= ShortestSummary ? entry.summary() : std::nullopt;
            // An entry without a summary gets no row, so it can be neither downloaded nor deleted
            // here.
            if (!record) continue;
            // Must come before the row is made: both buttons act on the row's record and identify
            // the copy by this id.
            record->saveId = entry.saveId;
            RecordRow& row = cloudRows_.add<PanelCloudSave_cloudItem>("ui/PanelCloudSave-cloudItem.prefab", *record);
            offer(row, "btn_del", "s_cloudSaveDelConfirm", "s_cloudsavedel_timeout",
                  [](const GameRecord& copy) { SDKManager::Instance().cloudsaveDel(copy.saveId); });
            offer(row, "btn_down", "s_cloudSaveDownConfirm", "s_cloudsavedownload_timeout",
                  [](const GameRecord& copy) { SDKManager::Instance().cloudsaveDownload(copy.saveId); });
        }
    }

    /// Wires a row's button: a question, then the waiting panel, then `act` on that row's own record.
    void offer(RecordRow& row, const char* button, const char* question, const char* timeoutMessage,
               std::function<void(const GameRecord&)> act) {
        // The record is copied when the button is wired, so the action does not depend on the row
        // still existing. The message texts are kept as pointers, so pass literals.
        const auto confirmed = [=, record = row.record()] {
            // A timeout only shows its message. Nothing here cancels the request, so onUpdate
            // still handles a late answer.
            UIManager::inst().PushPanel(UIPanelType::Waiting, {PatienceSeconds})->m_exitCallback = [=](int result) {
                if (result == TimedOut) PanelMessage::showMessage(timeoutMessage);
            };
            act(record);
        };
        onTap(UIHelper::child(row.object(), button), [=, this] { PanelConfirm::ask(question, this, confirmed); });
    }

    void onCloudSaveUpOk() {
        finish("s_cloudsaveup_ok");
        loadCloudData();
        // Links the local slot to its cloud copy by the id the SDK now holds; a slot no longer in
        // the list is simply not found.
        for (GameRecord& record : GameRecords::inst().records) {
            if (record.index == uploaded_) record.saveId = SDKManager::Instance().CloudSaveID;
        }
        // Without this, the link would exist only in memory.
        GameRecords::inst().save();
    }

    static void finish(const std::string& message) {
        UIManager::inst().popPanelWithType(UIPanelType::Waiting);
        PanelMessage::showMessage(message);
    }

    RecordList localRows_, cloudRows_;
    int uploaded_ = -1;  ///< the slot of the latest upload, whichever row is selected when the answer comes
};
GAME_PANEL(CloudSave);

}  // namespace game
