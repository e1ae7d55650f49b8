#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class OrinSelection;
class OrinSelectionManager;
class OrinVistaSimpleButton;
namespace engine {
class TableLayout;
}

// The choice's list: built in the first frame the choice is open, one item per caption
// named "Selection:N" (N from 1), and removed when one is taken.
class OrinVistaSelectionManager : public engine::Component {
 public:
  ENGINE_MESSAGES(OrinVistaSelectionManager)

  static constexpr const char* ITEM_NAME = "Selection:";

  engine::Ref<OrinSelectionManager> selectionManager;
  engine::Ref<engine::TableLayout> table;
  engine::Template itemTemplate;
  bool isInit = false;

  void Init();
  void ClearAll();
  void AddSelection(const OrinSelection& data, int index);
  void OnTap(OrinVistaSimpleButton* button);

 protected:
  void Update() override;
};
