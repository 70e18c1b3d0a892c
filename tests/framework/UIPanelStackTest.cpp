/*
 * Checks the stack of open panels together with the opening and closing of the panels on it. A
 * small manager pushes a panel, opens it with a wrapped callback, and takes it off again when that
 * callback runs, which is when closing begins and not when its animation ends. The big table plays
 * one scenario per row on a fresh engine and compares the callback log, the stack and the state of
 * both boxes. Time moves only through Advance, so a row decides whether a click falls inside a
 * transition or after it.
 */
#include "UIPanelTestSupport.h"

#include "engine/core/SpawnBatch.h"
#include "vantor/Framework/BaseUIManager.h"
#include "vantor/UI/PanelAnimation.h"
#include "vantor/UI/UIConfirmPanel.h"
#include "vantor/UI/UIConfirmPanelBuilder.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

using Vantor::Framework::BaseUIManager;
using Vantor::UI::UIConfirmPanel;
using Vantor::UI::UIConfirmPanelBuilder;
using Vantor::UI::UIPanel;
using Vantor::UI::WidgetFactory;

namespace {

// A scene's interface manager in the calling order the stack rests on: an active panel is not opened again; a
// panel is pushed before it opens and leaves the stack when its close callback runs, before the opener's own
// callback. The back key closes the top panel, or with none asks whether to quit.
class StackUIManager : public BaseUIManager {
public:
    // Must be set before the first back press on an empty stack, because OnAndroidEscape opens it
    // without asking whether it is there.
    UIConfirmPanel* quitBox = nullptr;
    bool quitConfirmed = false;

    void Open(UIPanel* panel, UIPanel::CloseCallback cb) {
        // A panel that is still closing counts as active too, so the request ends here: nothing is
        // pushed and the new callback is dropped.
        if (panel->isActiveAndEnabled())
            return;
        // Pushed before opening, so that the entry is already there for the wrapped callback to
        // remove, however soon the panel closes.
        AddPanel(panel);
        panel->Open(Wrap(panel, std::move(cb)));
    }
    // The text must not be empty: the box opens nothing for an empty notification and never calls
    // back, so the entry pushed here would stay on the stack.
    void OpenConfirm(UIConfirmPanel* box, const std::string& text, UIPanel::CloseCallback cb) {
        if (box->isActiveAndEnabled())
            return;
        AddPanel(box);
        box->Open(text, "", "", "", Wrap(box, std::move(cb)));
    }

    void OnAndroidEscape() override {
        // True means that a panel was on the stack, not that it closed. A back press during an
        // opening animation therefore ends here and does not bring up the quit question.
        if (CloseLastOpenedPanel())
            return;
        OpenConfirm(quitBox, "Quit?", [this](const std::any& results) {
            // The pointer form of the cast gives null for an empty or foreign result instead of
            // throwing, so only an explicit confirmation sets the flag.
            const auto* answer = std::any_cast<UIConfirmPanel::Results>(&results);
            if (answer && answer->isConfirm)
                quitConfirmed = true;
        });
    }

private:
    // Builds the callback a panel really gets: first the entry leaves the stack, then the opener's
    // callback runs, which may therefore close other panels or read the stack without meeting this
    // one. The manager is held by handle, so if it is destroyed first the removal is skipped and
    // the opener is still told.
    UIPanel::CloseCallback Wrap(UIPanel* panel, UIPanel::CloseCallback cb) {
        engine::Handle<StackUIManager> self(this);
        return [self, panel, cb](const std::any& results) {
            if (StackUIManager* manager = self.Get())
                manager->RemovePanel(panel);
            if (cb)
                cb(results);
        };
    }
};

// The helpers and fields are public because the table's lambdas reach them through a
// PanelStackTest reference, which protected access would not allow from the derived test class.
class PanelStackTest : public UIPanelTest {
public:
    void Build(bool animated) {
        UIConfirmPanelBuilder::Options options;
        options.animated = animated;
        options.name = "box";
        box = UIConfirmPanelBuilder::Build(canvas, options);
        options.name = "quit";
        quitBox = UIConfirmPanelBuilder::Build(canvas, options);

        {
            engine::SpawnBatch batch;
            engine::GameObject* root = WidgetFactory::CreateStretched("panel", canvas);
            if (animated)
                Vantor::UI::PanelAnimation::Attach(*root);
            closeButton = WidgetFactory::CreateButton("Close", root, {120.0f, 120.0f}, {440.0f, 980.0f},
                                                      engine::Color::White(), 40);
            panel = root->AddComponent<UIPanel>();
            panel->closeButtons.emplace_back(closeButton);
        }
        // The plain panel has to start hidden: StateOf reads an inactive object as closed, and the
        // manager's Open turns away a panel that is already active.
        panel->gameObject().SetActive(false);

        manager = engine::GameObject::Create("UIManager")->AddComponent<StackUIManager>();
        manager->quitBox = quitBox;
    }

    // A close callback that writes "<who>:none", "<who>:confirm" or "<who>:refuse" into the log.
    UIPanel::CloseCallback Record(std::string who) {
        // A result of a foreign type is logged as "<who>:other", so it shows up as a mismatch
        // instead of being lost. The name is copied, since the callback outlives the call that
        // made it.
        return [this, who](const std::any& results) {
            if (!results.has_value())
                log.push_back(who + ":none");
            else if (const auto* answer = std::any_cast<UIConfirmPanel::Results>(&results))
                log.push_back(who + (answer->isConfirm ? ":confirm" : ":refuse"));
            else
                log.push_back(who + ":other");
        };
    }
    void OpenBox(const std::string& who = "box") { manager->OpenConfirm(box, "Hello", Record(who)); }
    void OpenPanel() { manager->Open(panel, Record("panel")); }

    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        // Lists the bottom of the stack first. An entry whose panel was destroyed stays visible as
        // "<gone>" until the manager drops it.
        for (const auto& entry : manager->Opened())
            names.push_back(entry ? entry->gameObject().Name() : "<gone>");
        return names;
    }

    UIConfirmPanel* box = nullptr;
    UIConfirmPanel* quitBox = nullptr;
    UIPanel* panel = nullptr;
    engine::Button* closeButton = nullptr;
    StackUIManager* manager = nullptr;
    std::vector<std::string> log;
};

TEST_F(PanelStackTest, EdgeCasesOfTheStack) {
    using S = PanelState;
    // One scenario: act runs on freshly built panels, and the other fields describe what must hold
    // the moment it returns. A row that ends without a final Advance therefore sees a panel in the
    // middle of its transition.
    struct Case {
        const char* name;
        bool animated;
        std::function<void(PanelStackTest&)> act;
        std::vector<std::string> log;
        std::vector<std::string> stack;
        S box;
        S quitBox;
        bool quit;
    };
    // Transitions take 0.5 s: 0.2 s is inside one, 0.6 s past it.
    const std::vector<Case> cases = {
        {"back press while the top panel opens closes nothing and asks nothing",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.2);
             t.manager->OnAndroidEscape();
         },
         {},
         {"box"},
         S::Opening,
         S::Closed,
         false},
        {"back press once the panel is open closes it as a refusal, off the stack before its animation",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.6);
             // The callback runs as the closing starts, so the log and the stack have already
             // changed while the box is still in its closing state.
             t.manager->OnAndroidEscape();
         },
         {"box:refuse"},
         {},
         S::Closing,
         S::Closed,
         false},
        {"back press on an empty stack asks whether to quit",
         true,
         [](PanelStackTest& t) { t.manager->OnAndroidEscape(); },
         {},
         {"quit"},
         S::Closed,
         S::Opening,
         false},
        {"a second back press closes the quit question as a refusal",
         true,
         [](PanelStackTest& t) {
             t.manager->OnAndroidEscape();
             Advance(0.6);
             t.manager->OnAndroidEscape();
             Advance(0.6);
         },
         {},
         {},
         S::Closed,
         S::Closed,
         false},
        {"OK on the quit question quits",
         true,
         [](PanelStackTest& t) {
             t.manager->OnAndroidEscape();
             Advance(0.6);
             // No time passes after the click: the flag is set by the callback at the start of the
             // closing, not at its end.
             t.quitBox->btnOK->Click();
         },
         {},
         {},
         S::Closed,
         S::Closing,
         true},
        {"OK during the opening animation does nothing and leaves the box open",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.2);
             t.box->btnOK->Click();
             Advance(0.6);
         },
         {},
         {"box"},
         S::Open,
         S::Closed,
         false},
        {"OK once open closes as a confirmation",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.6);
             t.box->btnOK->Click();
             Advance(0.6);
         },
         {"box:confirm"},
         {},
         S::Closed,
         S::Closed,
         false},
        {"cancel closes as a refusal",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.6);
             t.box->btnCancel->Click();
         },
         {"box:refuse"},
         {},
         S::Closing,
         S::Closed,
         false},
        {"Close from code closes as a refusal",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.6);
             t.box->Close();
         },
         {"box:refuse"},
         {},
         S::Closing,
         S::Closed,
         false},
        {"Preload of a shown box closes it as a refusal",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.6);
             t.box->Preload();
         },
         {"box:refuse"},
         {},
         S::Closing,
         S::Closed,
         false},
        {"Preload of a hidden box does nothing",
         true,
         [](PanelStackTest& t) { t.box->Preload(); },
         {},
         {},
         S::Closed,
         S::Closed,
         false},
        {"a close button closes a plain panel, which hands over no result",
         true,
         [](PanelStackTest& t) {
             t.OpenPanel();
             Advance(0.6);
             t.closeButton->Click();
         },
         {"panel:none"},
         {},
         S::Closed,
         S::Closed,
         false},
        {"a panel without animation opens at once",
         false,
         [](PanelStackTest& t) { t.OpenBox(); },
         {},
         {"box"},
         S::Open,
         S::Closed,
         false},
        {"a panel without animation closes at once",
         false,
         [](PanelStackTest& t) {
             t.OpenBox();
             t.manager->OnAndroidEscape();
         },
         {"box:refuse"},
         {},
         S::Closed,
         S::Closed,
         false},
        {"a panel without animation runs its callback while still shown",
         false,
         [](PanelStackTest& t) {
             // Without an animation the whole close happens inside the click, yet the callback
             // still comes before the object is hidden, so it reads "shown".
             t.manager->OpenConfirm(t.box, "Hello", [&t](const std::any&) {
                 t.log.push_back(t.box->gameObject().activeSelf() ? "shown" : "hidden");
             });
             t.box->btnOK->Click();
         },
         {"shown"},
         {},
         S::Closed,
         S::Closed,
         false},
        {"a Close during the closing animation is ignored",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.6);
             t.box->btnCancel->Click();
             Advance(0.2);
             t.box->btnOK->Click();
             t.box->Close();
             Advance(0.6);
         },
         {"box:refuse"},
         {},
         S::Closed,
         S::Closed,
         false},
        {"the manager drops an entry for a panel that is still closing",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.6);
             t.box->Close();
             Advance(0.2);
             // Only 0.2 s into the closing the box is still active, so the manager returns before
             // pushing it and "again" is never logged.
             t.OpenBox("again");
             Advance(0.6);
         },
         {"box:refuse"},
         {},
         S::Closed,
         S::Closed,
         false},
        {"Open during the closing animation only reactivates: the old callback stays, the close still ends",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.6);
             t.box->Close();
             Advance(0.2);
             // This goes past the manager straight to the box. It does not restart the opening or
             // take the new callback, so the closing begun 0.2 s earlier runs out and the box ends
             // closed.
             t.box->Open("Again", "", "", "", t.Record("again"));
             Advance(0.6);
         },
         {"box:refuse"},
         {},
         S::Closed,
         S::Closed,
         false},
        {"a panel hidden from outside while it opens can be opened again afterwards",
         true,
         [](PanelStackTest& t) {
             // Opened directly, so the stack stays empty throughout. Hiding the object cuts the
             // opening short without a close, which is why "first" never appears in the log, and
             // the box must not stay stuck in that opening.
             t.box->Open("Hello", "", "", "", t.Record("first"));
             Advance(0.2);
             t.box->gameObject().SetActive(false);
             Advance(0.6);
             t.box->Open("Again", "", "", "", t.Record("second"));
             Advance(0.6);
             t.box->btnCancel->Click();
         },
         {"second:refuse"},
         {},
         S::Closing,
         S::Closed,
         false},
        {"CloseAll closes from the top down and calls back before the closing animations end",
         true,
         [](PanelStackTest& t) {
             t.OpenPanel();
             t.OpenBox();
             Advance(0.6);
             // The box was pushed last and so closes first. The final callback runs right after
             // both close callbacks, when no time has passed for the box's animation.
             t.manager->CloseAll([&t] {
                 t.log.push_back("all");
                 t.log.push_back(t.box->gameObject().activeSelf() ? "box shown" : "box hidden");
             });
         },
         {"box:refuse", "panel:none", "all", "box shown"},
         {},
         S::Closing,
         S::Closed,
         false},
        {"CloseAll keeps to the list when a callback takes several panels off it",
         true,
         [](PanelStackTest& t) {
             t.OpenPanel();
             Advance(0.6);
             // Closing the box makes its callback close the panel below as well, so one step of
             // CloseAll empties a stack of two. CloseAll must cope with the list shrinking under
             // it and close the panel only once.
             t.manager->OpenConfirm(t.box, "Hello", [&t](const std::any&) {
                 t.log.push_back("box");
                 t.panel->Close();
             });
             Advance(0.6);
             t.manager->CloseAll();
         },
         {"box", "panel:none"},
         {},
         S::Closing,
         S::Closed,
         false},
        {"the same panel pushed twice is listed twice and RemovePanel takes the earlier entry",
         true,
         [](PanelStackTest& t) {
             t.manager->AddPanel(t.panel);
             t.manager->AddPanel(t.box);
             t.manager->AddPanel(t.panel);
             // The list is panel, box, panel at this point; removing the first match leaves box,
             // panel.
             t.manager->RemovePanel(t.panel);
         },
         {},
         {"box", "panel"},
         S::Closed,
         S::Closed,
         false},
        {"a destroyed panel leaves the stack when the back key meets it, which then asks whether to quit",
         true,
         [](PanelStackTest& t) {
             t.OpenPanel();
             engine::Object::Destroy(&t.panel->gameObject());
             engine::Runtime::Step();
             t.manager->OnAndroidEscape();
         },
         {},
         {"quit"},
         S::Closed,
         S::Opening,
         false},
        {"a destroyed panel on top of an open one is dropped and the back key closes the one below",
         true,
         [](PanelStackTest& t) {
             t.OpenBox();
             Advance(0.6);
             t.OpenPanel();
             engine::Object::Destroy(&t.panel->gameObject());
             engine::Runtime::Step();
             // The stack holds box and a dead entry above it. The first press drops the dead entry
             // and closes the box in one go; the second finds the stack empty and asks whether to
             // quit.
             t.manager->OnAndroidEscape();
             t.manager->OnAndroidEscape();
         },
         {"box:refuse"},
         {"quit"},
         S::Closing,
         S::Opening,
         false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset ends the objects of the previous row, so Build must follow to point the fields
        // at new ones. The callback log is the test's own and has to be cleared separately.
        Restart();
        log.clear();
        Build(c.animated);

        c.act(*this);

        EXPECT_EQ(log, c.log);
        EXPECT_EQ(StackNames(), c.stack);
        EXPECT_EQ(manager->NumberOpenPanels(), static_cast<int>(c.stack.size()));
        EXPECT_STREQ(Name(StateOf(*box)), Name(c.box));
        EXPECT_STREQ(Name(StateOf(*quitBox)), Name(c.quitBox));
        EXPECT_EQ(manager->quitConfirmed, c.quit);
    }
}

TEST_F(PanelStackTest, CloseLastOpenedPanelTellsWhetherAnyPanelWasOpen) {
    Build(true);
    EXPECT_FALSE(manager->CloseLastOpenedPanel()) << "empty stack";

    OpenBox();
    Advance(0.2);
    EXPECT_TRUE(manager->CloseLastOpenedPanel()) << "the top panel is still opening and ignores the request";
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager->NumberOpenPanels(), 1) << "the manager leaves the removal to the close callback";
}

TEST_F(PanelStackTest, RemovingAPanelThatIsNotListedIsWarnedAndChangesNothing) {
    Build(false);
    manager->AddPanel(box);
    manager->RemovePanel(panel);
    // The warning carries the name of the derived class, although RemovePanel is inherited from
    // the base manager.
    EXPECT_TRUE(Logged("StackUIManager::RemovePanel: not enough pop"));
    EXPECT_EQ(StackNames(), std::vector<std::string>{"box"});
}

TEST_F(PanelStackTest, TheOpeningAnimationIsDrivenByTheOpenParameter) {
    Build(true);
    // With 1.5 s set, the panel is still opening after 1.2 s and open after 1.6 s, so the duration
    // read is the one given here and not the usual 0.5 s.
    panel->openAnimation = {"Open", 1.5f};
    OpenPanel();
    ASSERT_NE(panel->animator.Get(), nullptr) << "taken from the panel's own object";
    EXPECT_TRUE(panel->animator->GetBool("Open"));
    Advance(1.2);
    EXPECT_STREQ(Name(StateOf(*panel)), "opening") << "the transition lasts the authored duration";
    Advance(0.4);
    EXPECT_STREQ(Name(StateOf(*panel)), "open");

    panel->Close();
    EXPECT_FALSE(panel->animator->GetBool("Open"));
    Advance(1.6);
    EXPECT_STREQ(Name(StateOf(*panel)), "closed");
}

TEST_F(PanelStackTest, TransitionsWaitOnScaledGameTime) {
    Build(true);
    OpenBox();
    engine::Time::SetTimeScale(0.0f);
    // Two seconds would cover the 0.5 s transition four times over, but at time scale zero none of
    // it counts. The opening is only held, and finishes once the scale is back at one.
    Advance(2.0);
    EXPECT_STREQ(Name(StateOf(*box)), "opening");
    engine::Time::SetTimeScale(1.0f);
    Advance(0.6);
    EXPECT_STREQ(Name(StateOf(*box)), "open");
}

} // namespace
