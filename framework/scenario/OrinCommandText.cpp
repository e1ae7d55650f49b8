/*
 * Logs and shows a narration text, then waits for as long as the message window does.
 */
#include "framework/scenario/OrinCommandText.h"

#include "framework/files/OrinCsvLineData.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/views/OrinBacklogManager.h"
#include "framework/views/OrinMessageWindow.h"

OrinCommandText::OrinCommandText(const OrinCsvLineData& line)
    : OrinCommand(ID_TEXT), text(line.ParseString(INDEX_MAIN_TEXT)) {}

void OrinCommandText::DoCommand(OrinMainEngine& engine) {
  // The empty second argument stands where a character line passes its speaker's name.
  engine.backlogManager->Add(text, {});
  engine.messageWindow->SetText(text);
}

bool OrinCommandText::IsWait(OrinMainEngine& engine) { return engine.messageWindow->IsWait(); }
