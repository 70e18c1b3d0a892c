#pragma once

#include "game/scenes/SceneUIManager.h"

#include "engine/core/Handle.h"

#include <string_view>

class UIDownloadPanel;

// The interface of the download scene: the download panel, opened directly (not stacked, so the back key during the
// download asks whether to quit), and the stacked confirmation with the back key.
class DownloadUIManager : public SceneUIManager {
public:
    static constexpr std::string_view ClassName = "DownloadUIManager";

    // Authored (the confirmation is the base's).
    engine::Handle<UIDownloadPanel> download;

    static DownloadUIManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    void OpenDownload();

protected:
    std::string_view LogName() const override { return ClassName; }

private:
    static inline engine::Handle<DownloadUIManager> _instance;
};
