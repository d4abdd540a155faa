/*
 * Finds a line's name by dividing its number by the piece length: the quotient picks the piece,
 * the remainder the place in it.
 */
#include "core/LineTargets.h"

void LineTargets::reset(std::size_t lineCount)
{
    m_heldPieces = 0;
    m_pieces.clear();
    m_pieces.resize((lineCount + kPieceLines - 1) / kPieceLines);
}

const QString &LineTargets::at(std::size_t line) const
{
    static const QString none;
    const std::unique_ptr<Piece> &piece = m_pieces[line / kPieceLines];
    return piece ? (*piece)[line % kPieceLines] : none;
}

void LineTargets::set(std::size_t line, QString target)
{
    std::unique_ptr<Piece> &piece = m_pieces[line / kPieceLines];
    if (!piece) {
        // Clearing a line in a piece never made must not make 4096 strings.
        if (target.isEmpty())
            return;
        piece = std::make_unique<Piece>();
        ++m_heldPieces;
    }
    (*piece)[line % kPieceLines] = std::move(target);
}
