#pragma once
// Marks a control that a tutorial points at. When the tutorial may be shown, the marker shows
// its overlay beside the control (at its start, or when told to with Init) and hears when the
// overlay is done; a marker whose tutorial is already seen marks itself done.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "tutorial/TutorialData.h"

class TutorialBaseScript;

class TutorialItem : public engine::Component {
public:
    TutorialData m_Data;
    bool checkOnStart = true;
    // Stop taking touches while the overlay is shown.
    std::vector<engine::Ref<ui::Image>> imagesToDisable;
    engine::Event<> onDoneThisTutorial;
    bool deactivateOnDone = false;
    bool isRepeatTutorial = false;
    bool isDone = false;

    TutorialBaseScript* TutObject() const { return m_Tut.get(); }

    void Init();
    void DoneTutorial();
    void HandleOnDoneTutorial();
    void ToggleNeighborImagesRaycast(bool enable);

protected:
    void Start() override;

private:
    engine::Ref<TutorialBaseScript> m_Tut;
    engine::Ref<TutorialBaseScript> m_subscribedTo;
    engine::HandlerId m_doneHandler = 0;
};
