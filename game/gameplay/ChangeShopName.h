#pragma once
// The renaming panel of the shop-name sign: a name field, a colour picker for the sign's letters
// and the back button. The signs show the saved name from the start: the board in the shop and the
// fascia over the entrance, both renamed and coloured together.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/InputField.h"

namespace qm {

class ChangeShopName : public Component {
public:
    static ChangeShopName* Instance();

    Ref<WorldText> shopText1;  // the board in the shop, which opens the renaming view
    Ref<WorldText> shopText2;  // the fascia over the entrance
    Ref<ui::InputField> inputField;
    Ref<GameObject> colorAndNamePanel;
    Ref<ui::ColorPicker> picker;
    Ref<ui::Button> backBtn;

    void Change_Name();
    void Change_Color(glm::vec4 c);

protected:
    void awake() override;
    void start() override;

private:
    template <class F>
    void forEachSign(F f) {
        for (const Ref<WorldText>& t : {shopText1, shopText2})
            if (WorldText* w = t.get()) f(*w);
    }
};

}  // namespace qm
