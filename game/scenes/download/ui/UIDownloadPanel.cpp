/*
 * Shows the asset downloader's state as a text line and its progress as a gauge. Both are fed by
 * downloader events bound in Awake, and by Open, which puts the panel back to its starting look.
 * Each update method leaves its widget alone when the handle is empty.
 */
#include "game/scenes/download/ui/UIDownloadPanel.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

#include <utility>

namespace {

using State = Vantor::Utility::AssetDownloader::State;

// Casts before dividing, since 50 / 200 in integers would be 0 instead of 0.25. A total of 0, as
// in the reset by Open, gives 0 rather than a division by zero.
float Ratio(std::int64_t downloaded, std::int64_t total) {
    return total <= 0 ? 0.0f : static_cast<float>(downloaded) / static_cast<float>(total);
}

} // namespace

void UIDownloadPanel::Awake() {
    UIPanel::Awake();
    BindWhileEnabled(Vantor::Utility::AssetDownloader::OnUpdateState, [this](State state) { UpdateStateText(state); });
    BindWhileEnabled(Vantor::Utility::AssetDownloader::OnUpdateDownload,
                     [this](std::int64_t downloaded, std::int64_t total) { UpdateDownloadProgress(downloaded, total); });
}

void UIDownloadPanel::Open(CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    // Clears what an earlier download left: the state line becomes empty and the gauge reads "0 %"
    // until the next event.
    UpdateStateText(State::None);
    UpdateDownloadProgress(0, 0);
}

void UIDownloadPanel::UpdateStateText(State state) {
    engine::Text* text = txtState.Get();
    if (text == nullptr)
        return;
    switch (state) {
    case State::None:
    case State::Initialize:
        text->SetText("");
        break;
    case State::Begin:
        text->SetText(localReady.GetLocalizedString());
        break;
    case State::CheckDownloadList:
        text->SetText(localCheckFiles.GetLocalizedString());
        break;
    case State::Downloading:
        text->SetText(localDownloading.GetLocalizedString());
        break;
    case State::End:
        text->SetText(localEnd.GetLocalizedString());
        break;
    }
}

std::string UIDownloadPanel::ProgressText(std::int64_t downloaded, std::int64_t total) {
    // Truncated toward zero: the gauge reads 100 % only when everything is there.
    return engine::Format("{0} %", static_cast<int>(Ratio(downloaded, total) * 100.0f));
}

void UIDownloadPanel::UpdateDownloadProgress(std::int64_t downloaded, std::int64_t total) {
    engine::Log::Info(engine::Format("{0}::{1}: downloaded={2}, total={3}", "UIDownloadPanel", "UpdateDownloadProgress",
                                     downloaded, total));
    // The same ratio drives both parts: 50 of 200 fills 0.25 and reads "25 %".
    if (Vantor::UI::UIGuage* gauge = downloadProgress.Get()) {
        gauge->SetFill(Ratio(downloaded, total));
        gauge->SetText(ProgressText(downloaded, total));
    }
}
