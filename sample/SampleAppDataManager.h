#pragma once

#include "engine/core/Handle.h"
#include "vantor/Framework/BaseAppDataManager.h"

// The sample's application data manager: the first one lives for the whole run, later copies remove themselves.
// It binds no database handler, so its saves write nothing.
class SampleAppDataManager : public Vantor::Framework::BaseAppDataManager {
public:
    static SampleAppDataManager* Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<SampleAppDataManager> _instance;
};
