/*
 * Both handlers set the state outright instead of toggling it, so a repeated message changes
 * nothing.
 */
#include "dice/DiceBox.h"

#include "engine/core/GameObject.h"

void DiceBox::BindMessages(engine::MessageTable& table) {
  table.Bind("Open", &DiceBox::Open);
  table.Bind("Close", &DiceBox::Close);
}

void DiceBox::Open() { gameObject().SetActive(true); }

void DiceBox::Close() { gameObject().SetActive(false); }
