#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace zd {

// How a card editor shows one field.
enum class CardFieldKind { Text, UpperText, ReadOnlyNumber, Date, Memo };

struct CardField {
    const char* field;
    const char* caption;
    CardFieldKind kind = CardFieldKind::Text;
};

// One small card type: its list, its editor and how a row is deleted. The lists and the
// editors of every type are one class each, configured by the type.
struct SmallCardKind {
    const char* listClass;
    const char* listCaption;
    const char* actionCaption;
    int module;
    const char* keyField;    // the list's key, the editor's index field
    const char* indexField;  // the list's index field
    const char* editClass;
    const char* editCaption;
    const char* header;
    const char* remark;
    int headerImage;
    const char* table;
    // Shown on a tab of this caption followed by the record pages; empty: on the dialog.
    const char* pageCaption;
    QList<CardField> fields;
    const char* listSQL;
    QList<std::pair<const char*, const char*>> columns;
    // Run with :KEY; nothing for a Null or empty key.
    const char* deleteSQL;
    // Written into the working copy of a new card.
    QList<std::pair<const char*, QVariant>> newValues;
    // The card is saved only with this field filled.
    const char* requiredField = nullptr;
};

const QList<SmallCardKind>& SmallCardKinds();
// The type whose list or editor has the class name; nullptr for none.
const SmallCardKind* FindSmallCard(const QString& className);

}  // namespace zd
