/*
 * Measures what a set of labels needs, then downloads them in turn, using routines that wait
 * across frames. BeginDownload starts DownloadRoutine, which sums the sizes and then awaits
 * Download for each listed label. The completion callback in Download adds the finished bytes and
 * sets the failure flag, which DownloadRoutine reads after each label; the first failure ends the
 * run with false. Initialising the asset system and updating catalogues are separate routines that
 * leave these counters alone.
 */
#include "vantor/Utility/AssetDownloader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Handle.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

#include <memory>

namespace Vantor::Utility {

const char* AssetDownloader::StateName(State state) {
    switch (state) {
    case State::None:
        return "None";
    case State::Initialize:
        return "Initialize";
    case State::Begin:
        return "Begin";
    case State::CheckDownloadList:
        return "CheckDownloadList";
    case State::Downloading:
        return "Downloading";
    case State::End:
        return "End";
    }
    return "None";
}

void AssetDownloader::Start() {
    SetState(State::Initialize);
    StartRoutine(InitializeRoutine());
}

// Only waits for the asset system; the state stays at Initialize until something else changes it.
engine::Routine AssetDownloader::InitializeRoutine() {
    engine::AsyncOperation initialize = engine::Assets::InitializeAsync();
    engine::WaitUntil wait{[initialize] { return initialize.IsDone(); }};
    co_await wait;
}

void AssetDownloader::SetState(State state) {
    engine::Log::Info(engine::Format("{0}::{1}: state({2})", TypeName, "SetState", StateName(state)));
    // Stored before the event, so a listener that reads state() sees the new value.
    _state = state;
    OnUpdateState.Invoke(state);
}

void AssetDownloader::BeginDownload(std::vector<std::string> downloadLabels, std::function<void(bool)> cbEnd) {
    if (IsRunning()) {
        engine::Log::Warning(
            engine::Format("{0}::{1}: a download is still running; wait for its end first", TypeName, "BeginDownload"));
        return;
    }
    SetState(State::Begin);
    _isRunning = true;
    _downloadRoutine = StartRoutine(DownloadRoutine(std::move(downloadLabels), std::move(cbEnd)));
}

// Labels and callback are taken by value: the routine outlives the call that starts it, so it has
// to own them across its waits.
engine::Routine AssetDownloader::DownloadRoutine(std::vector<std::string> downloadLabels,
                                                 std::function<void(bool)> cbEnd) {
    SetState(State::CheckDownloadList);
    _isDownloadFailed = false;
    _downloadedSize = 0;
    _totalSize = 0;
    std::vector<DownloadInfo> downloadList;

    // All labels are measured before the first download, so the total no longer changes once
    // progress is reported.
    for (const std::string& label : downloadLabels) {
        engine::SizeHandle sizeHandle = engine::Assets::GetDownloadSizeAsync(label);
        engine::WaitUntil wait{[sizeHandle] { return sizeHandle.IsDone(); }};
        co_await wait;
        if (sizeHandle.Status() != engine::AsyncStatus::Succeeded) {
            // Not knowing what a label needs is no reason to think it needs nothing: it fails in its turn.
            downloadList.push_back(DownloadInfo{label, 0, true});
        } else {
            // A size of 0 means nothing is left to fetch, so the label is not listed. Labels of 0,
            // 300 and 200 bytes give a total of 500 and two downloads.
            int64_t size = sizeHandle.Result();
            _totalSize += size;
            if (size > 0)
                downloadList.push_back(DownloadInfo{label, size, false});
        }
        // Released only after the status and the size have been read from it.
        engine::Assets::Release(sizeHandle);
    }

    SetState(State::Downloading);

    for (const DownloadInfo& info : downloadList) {
        engine::Routine download = Download(info);
        co_await download;
        // The labels after a failed one are not tried, and the state remains Downloading, since
        // End is entered only on success.
        if (_isDownloadFailed) {
            // Over before the callback, so that it may start the retry itself.
            _isRunning = false;
            if (cbEnd)
                cbEnd(false);
            co_return;
        }
    }

    // Cleared before End is announced, so that a listener or the callback can begin another run.
    _isRunning = false;
    SetState(State::End);
    if (cbEnd)
        cbEnd(true);
}

engine::Routine AssetDownloader::Download(DownloadInfo info) {
    if (info.measureFailed) {
        engine::Log::Error(
            engine::Format("{0}::{1}: key({2}) 다운로드 크기 확인 실패.", TypeName, "Download", info.key));
        _isDownloadFailed = true;
        // The completion event keeps its promise of a positive total; with nothing measured there is none to give.
        if (_totalSize > 0)
            OnUpdateDownload.Invoke(_downloadedSize, _totalSize);
        // Lets a frame pass, so this path too ends later than the call that began it.
        engine::NextFrame next;
        co_await next;
        co_return;
    }

    engine::DownloadHandle handle = engine::Assets::DownloadDependenciesAsync(info.key);
    // Shared by the callback and the loop below, so the flag stays valid for whichever of them
    // lasts longer.
    auto done = std::make_shared<bool>(false);
    // The download can finish after this component is gone; the handle lets the callback find that
    // out, where a plain this would dangle.
    engine::Handle<AssetDownloader> self(this);
    // The callback is kept with the operation, so it holds only a weak reference and does not
    // itself keep the operation alive.
    std::weak_ptr<engine::detail::AsyncOperationState> downloadState = handle.State();
    handle.Completed([self, done, downloadState, info] {
        *done = true;
        engine::DownloadHandle handle(downloadState.lock());
        AssetDownloader* downloader = self.Get();
        if (downloader) {
            if (handle.Status() == engine::AsyncStatus::Failed) {
                engine::Log::Error(
                    engine::Format("{0}::{1}: key({2}) 의존성 다운로드 실패.", TypeName, "Download", info.key));
                downloader->_isDownloadFailed = true;
            }
            // The label's whole size enters the counter once, here; the loop below only adds a
            // partial amount to a local value.
            downloader->_downloadedSize += info.size;
            OnUpdateDownload.Invoke(downloader->_downloadedSize, downloader->_totalSize);
            engine::Log::Info(engine::Format("{0}::{1}: 다운로드 완료. key({2}), downloaded({3}), total({4})", TypeName,
                                             "Download", info.key, downloader->_downloadedSize,
                                             downloader->_totalSize));
        }
        // Outside the check above, so the operation is released even when the downloader no longer
        // exists.
        engine::Assets::Release(handle);
    });

    int64_t lastReported = _downloadedSize;
    // Watches the flag and not the handle, because the callback releases the operation; once the
    // flag is set the loop no longer reads the handle.
    while (!*done) {
        // The progress is used as a fraction of the label's size: with 200 bytes finished before
        // and a label of 300 at 0.5, 350 is reported.
        const float downloaded = handle.PercentComplete() * static_cast<float>(info.size);
        const int64_t progress = _downloadedSize + static_cast<int64_t>(downloaded);
        // Reports only growth, so frames without new bytes raise no event and the loop's figures
        // never go back.
        if (progress > lastReported) {
            OnUpdateDownload.Invoke(progress, _totalSize);
            lastReported = progress;
            engine::Log::Info(engine::Format("{0}::{1}: 다운로드 중. key({2}), downloaded({3}), total({4})", TypeName,
                                             "Download", info.key, progress, _totalSize));
        }
        engine::NextFrame next;
        co_await next;
    }
    // One more frame passes before DownloadRoutine resumes and checks the failure flag.
    engine::NextFrame after;
    co_await after;
}

void AssetDownloader::ClearCashe(const std::vector<std::string>& downloadLabels) {
    for (const std::string& label : downloadLabels)
        engine::Assets::ClearDependencyCacheAsync(label);
}

engine::Routine AssetDownloader::UpdateCatalogsRoutine() {
    engine::CatalogueCheckHandle checkForUpdateHandle = engine::Assets::CheckForCatalogueUpdates();
    // Shared with the callback, so the list remains valid there even if this routine is ended
    // early.
    auto catalogsToUpdate = std::make_shared<std::vector<std::string>>();
    std::weak_ptr<engine::detail::AsyncOperationState> checkState = checkForUpdateHandle.State();
    checkForUpdateHandle.Completed([catalogsToUpdate, checkState] {
        engine::CatalogueCheckHandle finished(checkState.lock());
        for (const std::string& id : finished.Result()) {
            catalogsToUpdate->push_back(id);
            engine::Log::Info(
                engine::Format("{0}::{1}: checkForUpdateHandle List - {2}", TypeName, "UpdateCatalogsRoutine", id));
        }
    });
    engine::WaitUntil waitCheck{[checkForUpdateHandle] { return checkForUpdateHandle.IsDone(); }};
    co_await waitCheck;
    // The ids have been copied into the list as strings, so they can still be used after the
    // release.
    engine::Assets::Release(checkForUpdateHandle);

    engine::Log::Info(engine::Format("{0}::{1}: checkForUpdateHandle 종료. catalogsToUpdate.Count({2})", TypeName,
                                     "UpdateCatalogsRoutine", static_cast<int>(catalogsToUpdate->size())));
    // With no catalogue to update the routine ends here and starts no update.
    if (catalogsToUpdate->empty())
        co_return;

    engine::AsyncOperation updateHandle = engine::Assets::UpdateCatalogues(*catalogsToUpdate);
    engine::WaitUntil waitUpdate{[updateHandle] { return updateHandle.IsDone(); }};
    co_await waitUpdate;
    engine::Assets::Release(updateHandle);
    engine::Log::Info(engine::Format("{0}::{1}: updateHandle 종료.", TypeName, "UpdateCatalogsRoutine"));
}

} // namespace Vantor::Utility
