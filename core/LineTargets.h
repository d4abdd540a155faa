#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// The name each line of a sheet asks for, empty where it asks none. Kept in
// pieces of lines, each made once a line of it asks for a name: a sheet as
// loaded holds no string per line, and the first line to ask costs what
// any other does rather than a string for every line.
class LineTargets
{
public:
    // lineCount lines, none asking for a name.
    void reset(std::size_t lineCount);
    // How many strings it holds, lines asking or not: what freeing it costs.
    std::size_t size() const { return m_heldPieces * kPieceLines; }

    const QString &at(std::size_t line) const;
    void set(std::size_t line, QString target);

private:
    static constexpr std::size_t kPieceLines = 4096;
    using Piece = std::array<QString, kPieceLines>;

    std::size_t m_heldPieces = 0;
    std::vector<std::unique_ptr<Piece>> m_pieces; // null where no line of the piece asked
};
