/*
 * Holds the widget texts in one shared hash, filled from a constant table of rows, and loads Qt's
 * own Turkish translation beside it. Installing rebuilds the hash from the table, so language file
 * overrides must be applied afterwards or they are lost. Applying overrides walks the same table,
 * asks the language file for the identifiers marked overridable and changes the hash in place.
 * Lookups read that hash, which fills itself with the desktop texts if nothing was installed
 * before. The hash has no lock, so installing, overriding and reading belong on one thread.
 */
#include "framework/messages/toolkittexts.h"

#include "framework/messages/xmlinifile.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

namespace zd {

namespace {

// One built-in text in both languages. The identifier is read as Latin-1 and the two texts as
// UTF-8, so Turkish letters may stand in the texts but not in the identifier.
struct ToolkitRow {
    const char* identifier;
    // Used for desktopOnly rows in the administration edition; for the other rows the Turkish text
    // is shown in both editions.
    const char* english;
    const char* turkish;
    bool overridable;   // named in the language files' identifier list
    bool desktopOnly;   // the administration program shows the English text
};

// Identifiers without the "zd" prefix are the ones language files override.
const ToolkitRow kRows[] = {
    {"cxSTextTrue", "True", "Doğru", true, false},
    {"cxSTextFalse", "False", "Yanlış", true, false},
    {"zdFilterValueTrue", "True", "Evet", false, false},
    {"zdFilterValueFalse", "False", "Hayır", false, false},
    {"cxSFilterBoolOperatorAnd", "AND", "VE", true, false},
    {"cxSFilterBoolOperatorOr", "OR", "VEYA", true, false},
    {"cxSFilterBoolOperatorNotAnd", "NOT AND", "VE DEĞİL", true, false},
    {"cxSFilterBoolOperatorNotOr", "NOT OR", "VEYA DEĞİL", true, false},
    {"cxSFilterDialogOperationAnd", "AND", "VE", true, false},
    {"cxSFilterDialogOperationOr", "OR", "VEYA", true, false},
    {"cxSFilterRootButtonCaption", "Filter", "Filtre", true, false},
    {"cxSFilterOperatorContains", "contains", "içerecek", true, false},
    {"cxSFilterOperatorLess", "is less than", "küçüktür", true, false},
    {"cxSFilterBlankCaption", "blank", "boş", true, false},
    {"cxSFilterFooterAddCondition", "press the button to add a new condition",
     "Yeni şart eklemek için burayı tıklayın", true, false},
    {"cxSDateToday", "today", "Bugün", true, false},
    {"cxSDateYesterday", "yesterday", "Dün", true, false},
    {"cxSDateTomorrow", "tomorrow", "Yarın", true, false},
    {"cxSDateSunday", "Sunday", "Pazar", true, false},
    {"cxSDateMonday", "Monday", "Pazartesi", true, false},
    {"cxSDateTuesday", "Tuesday", "Salı", true, false},
    {"cxSDateWednesday", "Wednesday", "Çarşamba", true, false},
    {"cxSDateThursday", "Thursday", "Perşembe", true, false},
    {"cxSDateFriday", "Friday", "Cuma", true, false},
    {"cxSDateSaturday", "Saturday", "Cumartesi", true, false},
    {"scxGridCustomizationFormColumnsPageCaption", "Columns", "Sütunlar", true, false},
    {"cxNavigatorHint_First", "First record", "İlk kayıt", true, false},
    {"cxNavigatorHint_Prior", "Prior record", "Önceki kayıt", true, false},
    {"cxNavigatorHint_Next", "Next record", "Sonraki kayıt", true, false},
    {"cxNavigatorHint_Last", "Last record", "Son kayıt", true, false},
    {"cxNavigatorHint_Insert", "Insert record", "Burada kayıt ekle", true, false},
    {"cxNavigatorHint_Delete", "Delete record", "Kayıt sil", true, false},
    {"cxNavigatorHint_Edit", "Edit record", "Kaydı düzenle", true, false},
    {"cxNavigatorHint_Post", "Post edit", "Değişikliği kaydet", true, false},
    {"cxNavigatorHint_Cancel", "Cancel edit", "Değişiklikten vazgeç", true, false},
    {"cxNavigatorHint_Refresh", "Refresh data", "Verileri yenile", true, false},
    {"cxSEditValidateErrorText", "Invalid input value. Use escape key to abandon changes",
     "Geçersiz değer. Eski değerler için ESC' ye basın", true, false},
    {"cxSEditValueOutOfBounds", "Value out of bounds", "Girilen değer istenilen aralıklar dışında", true, false},
    {"zdExportExcel", "Export to MS Excel (*.xls)", "MS Excel e ihraç (*.xls)", false, false},
    {"zdExportUnsupportedType", "Unsupported export type: %1", "Desteklenmeyen ihraç tipi: %1", false, false},
    {"zdSaveChangesQuestion", "Do you want to save changes?", "Değişiklikler kaydedilsin mi?", false, false},
    {"zdPivotDropDataFields", "Drop Data Fields Here", "Veri alanını buraya sürükleyip bırakın", false, false},
    {"zdFindButton", "Find", "Bul", false, false},
    {"zdFindPrompt", "Enter text to search...", "Aranacak Kelimeyi Girin", false, true},
    // The grid's column-header and footer menu.
    {"zdGridSortAscending", "Sort Ascending", "A-Z Sıralaması", false, true},
    {"zdGridSortDescending", "Sort Descending", "Z-A Sıralaması", false, true},
    {"zdGridClearSorting", "Clear Sorting", "Sıralamayı kaldır", false, true},
    {"zdGridGroupByThisField", "Group By This Field", "Bu alana göre grupla", false, true},
    {"zdGridRemoveFromGrouping", "Remove from grouping", "Gruplamayı kaldır", false, true},
    {"zdGridGroupByBox", "Group By Box", "Gruplama kutusu", false, true},
    {"zdGridFooter", "Footer", "Bilgi satırı", false, true},
    {"zdGridGroupFooters", "Group Footers", "Grup bilgi satırları", false, true},
    {"zdGridRemoveThisColumn", "Remove This Column", "Bu sütunu kaldır", false, true},
    {"zdGridFieldChooser", "Field Chooser", "Alan seçici", false, true},
    {"zdGridBestFit", "Best Fit", "En iyi uzunluk", false, true},
    {"zdGridBestFitAllColumns", "Best Fit (all columns)", "En iyi uzunluk (tüm sütunlar)", false, true},
    {"zdGridAlignLeft", "Align Left", "Sola hizala", false, true},
    {"zdGridAlignRight", "Align Right", "Sağa hizala", false, true},
    {"zdGridAlignCenter", "Align Center", "Ortaya hizala", false, true},
    {"zdGridSummaryAverage", "Average", "Averaj", false, true},
    {"zdGridSummaryMin", "Min", "Minimum", false, true},
    {"zdGridSummaryMax", "Max", "Maximum", false, true},
    {"zdGridSortByGroupValue", "Sort by Group Value", "Grup değerine göre sırala", false, true},
    {"zdGridSortByGroupSummary", "Sort by Group Summary:", "Grup özetine göre sırala:", false, true},
    {"zdGridSummaryFor", "%1 for %2", "%1 için %2", false, true},
    {"zdRibbonCustomizeQuickAccess", "&Customize Quick Access Toolbar...", "Hızlı Erişim Araç Çubuğunu Özelleştir",
     false, true},
    {"zdRibbonCustomize", "Customize the &Ribbon...", "Ribbonu Özelleştir", false, true},
};

// The current state of one row. The overridable flag is copied from the row, so that
// UpdateToolkitText can decide from the hash entry alone without searching kRows again.
struct TextEntry {
    QString text;
    bool overridable;
};

using TextTable = QHash<QString, TextEntry>;  // keyed by the identifier in lower case

// Makes a fresh table from kRows without touching the shared one. The caller decides whether it
// becomes the initial content or replaces the present one.
TextTable BuildTexts(ToolkitEdition edition)
{
    TextTable texts;
    for (const ToolkitRow& row : kRows) {
        // English needs both conditions. For Administration zdFindPrompt gives "Enter text to
        // search...", for Desktop "Aranacak Kelimeyi Girin"; zdFindButton is not desktopOnly and
        // gives "Bul" in both.
        const bool turkish = !(row.desktopOnly && edition == ToolkitEdition::Administration);
        // The key is lowered here and again in each lookup; the two must stay alike. Two rows
        // whose identifiers differ only in case would share one key, and the later row would win.
        texts.insert(QString::fromLatin1(row.identifier).toLower(),
                     TextEntry{QString::fromUtf8(turkish ? row.turkish : row.english), row.overridable});
    }
    return texts;
}

// Built on first use, so a text can be asked for before InstallToolkitTexts has run. Installing
// assigns new content to this same object.
TextTable& Texts()
{
    static TextTable texts = BuildTexts(ToolkitEdition::Desktop);
    return texts;
}

// Loads and installs Qt's translation at most once. The static pointer is set after success, so a
// later call returns true at once, while a failed load is tried again on the next call.
bool InstallQtTranslation()
{
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    // The application object becomes the parent and owner of the translator, so it has to exist
    // before this runs.
    auto* candidate = new QTranslator(QCoreApplication::instance());
    if (!candidate->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Without this, each failed attempt would leave an unused translator under the application
        // object until exit.
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    translator = candidate;
    return true;
}

}  // namespace

// Replaces the whole table, which also drops earlier overrides. The result speaks of Qt's
// translation alone: our own texts are in place even when it is false.
bool InstallToolkitTexts(ToolkitEdition edition)
{
    Texts() = BuildTexts(edition);
    return InstallQtTranslation();
}

// An unknown identifier yields the text of a default-made entry, which is empty; the lookup adds
// nothing to the table.
QString ToolkitText(const QString& identifier)
{
    return Texts().value(identifier.toLower()).text;
}

// Also returns false for a known identifier that is not overridable, such as zdFindButton. An
// empty value is accepted here; the test that skips empty texts is in ApplyToolkitOverrides.
bool UpdateToolkitText(const QString& identifier, const QString& value)
{
    // Uses find and not the index operator, which would insert an empty entry for an unknown
    // identifier.
    auto it = Texts().find(identifier.toLower());
    if (it == Texts().end() || !it->overridable)
        return false;
    it->text = value;
    return true;
}

void ApplyToolkitOverrides(const TXMLConfig& strings)
{
    if (strings.FileName().isEmpty())
        return;
    for (const ToolkitRow& row : kRows) {
        if (!row.overridable)
            continue;
        // LoadString compares element names exactly, so the file must spell the identifier as
        // kRows does: cxSTextTrue is found, cxstexttrue is not, although ToolkitText accepts both.
        // The empty default makes a missing entry and an empty one look the same, and both keep
        // the built-in text.
        const QString text = strings.LoadString(QString::fromLatin1(row.identifier), QString());
        if (!text.isEmpty())
            UpdateToolkitText(QString::fromLatin1(row.identifier), text);
    }
}

}  // namespace zd
