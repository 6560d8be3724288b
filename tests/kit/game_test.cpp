/*
 * Gets tooltips and cell states by firing the hook with a record and reading what the hooks filled
 * in.
 */
#include "tests/kit/game_test.h"

namespace orvandel {

std::string GameTest::Tooltip(Cell cell) {
    TipRequest request{.cell = cell};
    ui.Fire(HookId::kCellTooltip, request);
    return Utf8(request.text);
}

CellStateRecord GameTest::CellState(Cell cell) {
    CellStateRecord record{.cell = cell};
    ui.Fire(HookId::kCellState, record);
    return record;
}

}  // namespace orvandel
