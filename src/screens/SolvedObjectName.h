#pragma once
// The name of the object just drawn, shown under the cheer of a win in the player's language:
// the database text "object_name_" + picture name. A picture without a name shows nothing.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class SolvedObjectName : public engine::Component {
public:
    static constexpr const char* ID_PREFIX = "object_name_";

    engine::Ref<ui::Text> m_Text;  // the object's own label when unset

    // The name of that picture, empty when the content has none.
    static std::string NameOf(const std::string& pictureName);

protected:
    // The win effect is switched on when the stage is won.
    void OnEnable() override;
};
