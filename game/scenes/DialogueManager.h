#pragma once

#include "game/tables/DialogueTableUnit.h"

#include "engine/events/Event.h"
#include "vantor/Domain/Dialogue.h"
#include "vantor/Framework/Singleton.h"
#include "vantor/Managed/AreaCode.h"
#include "vantor/Managed/CollectHow.h"

#include <memory>
#include <string_view>

// The play scene's story dialogues: each event dialogue plays once per player (its id is kept as seen from the moment
// its first phase starts, so skipping or leaving does not bring it back), stories replay by id, and the phases are
// shown one after the other through the dialogue overlay of the play interface. At most one dialogue plays at a time;
// a trigger that comes meanwhile is dropped and fires again with its next event. Nothing plays while visiting a
// friend. It also relays the intro tutorial's focus on one facility or area product.
class DialogueManager : public Vantor::Framework::Singleton<DialogueManager> {
public:
    static constexpr std::string_view ClassName = "DialogueManager";

    using Row = std::shared_ptr<DialogueTableUnit>;

    static inline engine::Event<int> OnFocusFacility;
    static inline engine::Event<int> OnFocusAreaProduct;

    // Starts the event dialogue of that code unless visiting, one is playing, there is no row or it was seen: true
    // when it started.
    bool TryDialogue(Dialogue::Code code);
    // Plays the dialogue of that id again, seen or not; nothing while visiting or while one plays.
    void PlayDialogue(int id);

    bool IsOnDialogue() const { return _tbUnit != nullptr; }
    // The dialogue playing and the index of its phase on show; none and 0 while idle.
    const DialogueTableUnit* CurrentDialogue() const { return _tbUnit.get(); }
    int PhaseIndex() const { return _phaseIndex; }

    int FocusedFacilityID() const { return _focusedFacilityID; }
    int FocusedAreaProductID() const { return _focusedAreaProductID; }
    void FocusFacility(int facilityID);
    void FocusAreaProduct(int areaProductID);

protected:
    void Awake() override;

private:
    void PlayPhase(Row row, int phaseIndex);
    // The overlay's phase handlers: the shown phase finished, or the player skipped the rest.
    void OnEndPhase();
    void EndPhase();

    void OnCollectFacility(int facilityID, Managed::CollectHow how);
    void OnOpenArea(Managed::AreaCode area);
    void OnUpdateArea(Managed::AreaCode area);

    Row _tbUnit;
    int _phaseIndex = 0;
    int _focusedFacilityID = 0;
    int _focusedAreaProductID = 0;
};
