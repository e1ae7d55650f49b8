/*
 * Takes the target label from column 1 and the caption from column 6 and adds them to the choice,
 * which OrinCommandSelectionEnd opens later.
 */
#include "framework/scenario/OrinCommandSelection.h"

#include "framework/files/OrinCsvLineData.h"
#include "framework/scenario/OrinMainEngine.h"
#include "framework/views/OrinSelectionManager.h"

OrinCommandSelection::OrinCommandSelection(const OrinCsvLineData& line)
    : OrinCommand(ID_SELECTION), jumpLabel(line.ParseString(INDEX_PARAM_0)), text(line.ParseString(INDEX_MAIN_TEXT)) {}

void OrinCommandSelection::DoCommand(OrinMainEngine& engine) { engine.selectionManager->AddSelection(jumpLabel, text); }
