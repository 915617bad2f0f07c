#pragma once
// The loading screen: shows its panel, loads a scene in the background and lets it activate once
// it is ready, showing the progress on the way. A new request replaces one in progress.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace qm {

// Loads `scene` behind the loading screen when one is up, else directly.
void LoadThroughLoadingScreen(Engine& engine, const std::string& scene);

class Loading_Manager : public Component {
public:
    static Loading_Manager* instance();

    Ref<GameObject> Loading_Panel;
    Ref<ui::Element> progressFill;  // its width follows the progress (0..1 of progressWidth)
    float progressWidth = 600;
    Ref<ui::Text> progressText;  // "45%"

    void Load_Scene(const std::string& str);
    // The load under way (null when none).
    const std::shared_ptr<SceneLoad>& current() const { return load_; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    Routine Loading(std::shared_ptr<SceneLoad> op);
    void ShowProgress(float p);
    std::shared_ptr<SceneLoad> load_;
    RoutineId routine_ = 0;
    static Ref<Loading_Manager> instance_;
};

}  // namespace qm
