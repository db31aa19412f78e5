#pragma once

#include <QString>
#include <QStringList>

namespace zd {

// Turkish case rules: i <-> İ, ı <-> I; every other letter as Unicode says.
QString TurkishUpper(const QString& text);
QString TurkishLower(const QString& text);

// A key that compares equal for texts that differ only in Turkish letter case.
QString TurkishFold(const QString& text);
bool TurkishSameText(const QString& a, const QString& b);

// LIKE as the suite compares: "%" any run, "_" one character, Turkish letter case ignored
// (ı = I, i = İ); escape (when not null) makes the next character literal.
bool TurkishLikeMatch(const QString& pattern, const QString& text, QChar escape = QChar());
// The same with both texts already folded by TurkishFold (a pattern folded once, many texts).
bool FoldedLikeMatch(const QString& foldedPattern, const QString& foldedText, QChar foldedEscape = QChar());

// Turkish alphabetical order, letter case ignored (cam < çay < ılık = Ilık < istanbul < İzmir).
// Negative, zero or positive like QString::compare.
int TurkishCompareText(const QString& a, const QString& b);
void TurkishSort(QStringList& list);

// Names that are not user text (INI keys, file names, SQL identifiers) fold ASCII only.
bool AsciiSameText(const QString& a, const QString& b);

} // namespace zd
