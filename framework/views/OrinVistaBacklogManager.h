#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class OrinBacklog;
class OrinBacklogManager;
class OrinVistaSimpleButton;
namespace engine {
class TableLayout;
}

// The backlog's list: built once each time the backlog opens (lines added while it is
// open show at the next opening) and torn down while it is closed. Each item is named
// "BacklogItem:N" (N from 1) and a tap on it selects that line. The backlog screen's own
// buttons open and close it; `screen` is shown while it is open.
class OrinVistaBacklogManager : public engine::Component {
 public:
  ENGINE_MESSAGES(OrinVistaBacklogManager)

  static constexpr const char* ITEM_NAME = "BacklogItem:";

  engine::Ref<OrinBacklogManager> backlogManager;
  engine::Ref<engine::TableLayout> table;
  engine::Template itemTemplate;
  engine::Ref<engine::GameObject> screen;
  bool isInit = false;

  void ClearAll();
  void Init();
  void Add(const OrinBacklog& data, int index);
  void OnTap(OrinVistaSimpleButton* button);
  void OnTapOpen();
  void OnTapClose();

 protected:
  void Update() override;
};
