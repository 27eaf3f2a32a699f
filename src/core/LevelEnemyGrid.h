#pragma once
#include <array>
#include <memory>

#include "core/LevelEnemy.h"

// A level's enemy formation as a 3 x 5 grid indexed [row, column], in the board's order. The cells
// are the level asset's own, not copies; the grid keeps the asset alive while it exists, so a grid
// held across levels never points at a forgotten asset.
class LevelEnemyGrid {
public:
    static constexpr int kRows = 3;
    static constexpr int kColumns = 5;

    LevelEnemyGrid() = default;
    LevelEnemyGrid(const std::array<std::array<const LevelEnemy*, kColumns>, kRows>& cells,
                   std::shared_ptr<const void> owner)
        : _cells(cells), _owner(std::move(owner)) {}

    // The cell at [row, column]; both must be in range.
    const LevelEnemy& operator()(int row, int column) const { return *_cells[row][column]; }
    // The cell at [row, column] itself (the asset's), for checking that it is shared.
    const LevelEnemy* cell(int row, int column) const { return _cells[row][column]; }

private:
    std::array<std::array<const LevelEnemy*, kColumns>, kRows> _cells{};
    std::shared_ptr<const void> _owner;
};
