/*
 * Fills a row from a message and opens that message on a tap. The row keeps a full copy, because
 * the text it displays is shortened while the popup needs all of it.
 */
#include "game/ui/mail/UIMessageScrollerCell.h"

#include "game/ui/PlayUIManager.h"

#include "engine/ui/RichText.h"

void UIMessageScrollerCell::Awake() {
    if (engine::Button* button = btn.Get())
        _clickToken = button->onClick.Subscribe([this] { OnClickBtn(); });
}

void UIMessageScrollerCell::OnDestroy() {
    if (engine::Button* button = btn.Get())
        button->onClick.Unsubscribe(_clickToken);
}

// Ten characters come back unchanged; eleven are cut to ten plus the dots. Counting ignores
// continuation bytes, so eleven two-byte characters are cut at byte 20 and no character is split.
std::string UIMessageScrollerCell::Preview(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A UTF-8 lead byte starts a character.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            continue;
        if (count == PreviewLength)
            return text.substr(0, at) + "...";
        ++count;
    }
    return text;
}

void UIMessageScrollerCell::SetData(const UIMessageScrollerData& data) {
    // A reused row overwrites the copy, so a tap opens the message currently shown.
    _data = data;
    if (engine::GameObject* mark = rewardIcon.Get())
        mark->SetActive(!data.reward.empty());
    if (engine::GameObject* mark = recievedImage.Get())
        mark->SetActive(data.isRead);
    if (engine::Image* image = icon.Get())
        image->SetSprite(data.senderIcon);
    if (engine::Text* text = senderText.Get())
        text->SetText(engine::RichText::Escape(data.senderNickname));
    if (engine::Text* text = expirateDate.Get())
        text->SetText(data.expirateDate);
    // Shortening comes before escaping, so characters added by the escape are neither counted nor
    // cut apart.
    if (engine::Text* text = contentText.Get())
        text->SetText(engine::RichText::Escape(Preview(data.Content)));
}

void UIMessageScrollerCell::OnClickBtn() {
    if (PlayUIManager* hub = PlayUIManager::Instance())
        hub->OpenMessagePopup(_data, {});
}
