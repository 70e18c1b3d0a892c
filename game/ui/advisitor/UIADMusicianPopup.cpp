/*
 * Offers a crowd in return for a rewarded advert and carries the call through to the advert's end.
 * CallVIsitor starts the advert with a callback; success leads to OnAdvert, which calls the
 * visitors, saves and closes with the outcome. `_session` and `_waitingForAdvert` tie that late
 * callback to the opening that started it.
 */
#include "game/ui/advisitor/UIADMusicianPopup.h"

#include "game/data/AppDataManager.h"
#include "game/scenes/RewardedAdHandler.h"
#include "game/scenes/VisitorManager.h"
#include "game/ui/PlayUIManager.h"
#include "game/ui/advisitor/UIAdVisitorCalls.h"

#include "engine/log/Format.h"
#include "engine/log/Log.h"

void UIADMusicianPopup::Awake() {
    UIPanel::Awake();
    engine::Handle<UIADMusicianPopup> self(this);
    if (engine::Button* no = btnNo.Get())
        no->onClick.Subscribe([self] {
            if (UIADMusicianPopup* popup = self.Get())
                popup->Close();
        });
    if (engine::Button* yes = btnYes.Get())
        yes->onClick.Subscribe([self] {
            if (UIADMusicianPopup* popup = self.Get())
                popup->CallVIsitor();
        });
}

void UIADMusicianPopup::Open(const std::string& musicianName, int amount, CloseCallback cbClose) {
    UIPanel::Open(std::move(cbClose));
    // An advert begun in opening 1 returns with session 1 while this is already 2, so its visitors
    // still come but the new offer stays open.
    ++_session;
    _waitingForAdvert = false;
    callAmount = amount;
    if (engine::Text* name = txtMusicianName.Get())
        name->SetText(musicianName);
    if (engine::Text* comment = txtComment.Get())
        comment->SetText(engine::Format(localComment.GetLocalizedString(), amount));
}

void UIADMusicianPopup::Close() {
    Close(false);
}

void UIADMusicianPopup::Close(bool isOpenAD) {
    if (!isActiveAndEnabled() || IsOnMoving())
        return;
    // Ends the wait, so an advert finishing after the popup was closed by hand does not close it
    // again.
    _waitingForAdvert = false;
    _results = Results{isOpenAD};
    UIPanel::Close();
}

void UIADMusicianPopup::CallVIsitor() {
    // One advert at a time; a declined one may be tried again.
    if (!isActiveAndEnabled() || IsOnMoving() || UIAdVisitorCalls::IsAdvertPlaying())
        return;
    // The notice leaves the popup open, so the player can try again once there is room.
    if (!UIAdVisitorCalls::CanCall(callAmount)) {
        if (PlayUIManager* hub = PlayUIManager::Instance())
            hub->OpenNotification(localOverflowVisitors.GetLocalizedString(), "", "", {});
        return;
    }
    RewardedAdHandler* ads = RewardedAdHandler::Instance();
    if (ads == nullptr) {
        engine::Log::Error(engine::Format("{0}::{1}: no advert handler", ClassName, "CallVIsitor"));
        return;
    }
    _waitingForAdvert = true;
    engine::Handle<UIADMusicianPopup> self(this);
    // Copied, because another opening may change both members while the advert plays.
    const int session = _session;
    const int amount = callAmount;
    ads->TryShowSkipableRewardedAd(false, "", [self, session, amount](bool isSuccess) {
        if (!isSuccess)
            return;
        // A watched advert is honoured even if the popup no longer exists.
        if (UIADMusicianPopup* popup = self.Get())
            popup->OnAdvert(session, amount);
        else
            UIAdVisitorCalls::CallAsManyAsFit(amount);
    });
}

void UIADMusicianPopup::OnAdvert(int session, int amount) {
    // The shop may have filled while the advert played: whoever still fits comes, and with nobody called he has
    // no crowd to play for.
    const int called = UIAdVisitorCalls::CallAsManyAsFit(amount);
    if (AppDataManager* data = AppDataManager::Instance())
        data->Save(false);
    // The session rejects a popup opened again since, the flag one closed and not reopened. With
    // an amount of 5 and room for 2, it closes with true; with room for nobody, with false.
    if (session == _session && _waitingForAdvert)
        Close(called > 0);
}
