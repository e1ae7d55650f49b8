/*
 * Takes the target label from column 1 and hands it to the engine when the command runs.
 */
#include "framework/scenario/OrinCommandJump.h"

#include "framework/files/OrinCsvLineData.h"
#include "framework/scenario/OrinMainEngine.h"

OrinCommandJump::OrinCommandJump(const OrinCsvLineData& line)
    : OrinCommand(ID_JUMP), label(line.ParseString(INDEX_PARAM_0)) {}

void OrinCommandJump::DoCommand(OrinMainEngine& engine) { engine.StartScenario(label); }
