/*
 * Gives scripts a workbook held in memory: Open loads it, GetText and SetText work on its active
 * sheet, Save writes it out and Free drops it. Scripts count columns and rows from 1 while the
 * sheets count from 0, so each access subtracts one.
 */
#include "reports/spreadsheet/zdexcelio.h"

#include "platform/script/scriptvalue.h"
#include "reports/exports/exportfile.h"
#include "reports/spreadsheet/workbookreader.h"

#include <QDir>
#include <QFileInfo>

namespace zd {

namespace {

// The largest sheet of the formats written.
constexpr int kMaxRows = 1048576, kMaxColumns = 16384;

const QString kNoWorkbook = QStringLiteral("Açık bir çalışma kitabı yok");

}  // namespace

void TZDExcelIO::Open(const QString& FName)
{
    if (!QFileInfo(FName).isFile())
        return;
    QString error;
    std::optional<Workbook> workbook = ReadWorkbook(FName, &error);
    // The throw comes before m_workbook is touched, so a failed Open leaves the earlier workbook
    // in place.
    if (!workbook)
        throw ScriptError(error);
    // The file may name a tab that does not exist: index 5 of three sheets becomes 2. The readers
    // return at least one sheet, so the upper bound is not negative, and later accesses index
    // without a check.
    workbook->activeSheet = std::clamp(workbook->activeSheet, 0, int(workbook->sheets.size()) - 1);
    m_workbook = std::move(workbook);
}

void TZDExcelIO::Save(const QString& FName)
{
    if (!m_workbook)
        throw ScriptError(kNoWorkbook);
    QFileInfo info(FName);
    QString path = FName;
    // "Rapor" becomes "Rapor.xlsx", and info is renewed so that the suffix read below is the added
    // one. "Rapor.v2" has a suffix already and is refused.
    if (info.suffix().isEmpty()) {
        path += QStringLiteral(".xlsx");
        info.setFile(path);
    }
    if (!info.absoluteDir().exists())
        throw ScriptError(QStringLiteral("Klasör bulunamadı: %1").arg(QDir::toNativeSeparators(info.absolutePath())));
    const QString suffix = info.suffix().toLower();
    QString error;
    QByteArray bytes;
    if (suffix == u"xlsx")
        bytes = XlsxWorkbook(*m_workbook, &error);
    else if (suffix == u"ods")
        bytes = OdsWorkbook(*m_workbook, &error);
    else if (suffix == u"xls")
        bytes = XlsWorkbook(*m_workbook, &error);
    else
        throw ScriptError(QStringLiteral("Çalışma kitabı bu türde saklanamaz: %1 (.xlsx, .ods ya da .xls olmalı)").arg(path));
    // Empty bytes count as a failed conversion, and the target is then not written at all.
    if (bytes.isEmpty() || !WriteOwnerOnlyFile(path, bytes, &error))
        throw ScriptError(error);
}

QString TZDExcelIO::GetText(int Col, int Row) const
{
    if (!m_workbook)
        return {};
    const WorkbookCell* cell = m_workbook->sheets[size_t(m_workbook->activeSheet)].Find(Row - 1, Col - 1);
    return cell ? ScriptValue::FromVariant(cell->value).ToString() : QString();
}

void TZDExcelIO::SetText(int Col, int Row, const QString& Txt)
{
    if (!m_workbook)
        throw ScriptError(kNoWorkbook);
    if (Col < 1 || Row < 1 || Col > kMaxColumns || Row > kMaxRows)
        throw ScriptError(QStringLiteral("Geçersiz hücre: sütun %1, satır %2").arg(Col).arg(Row));
    WorkbookCell& cell = ActiveSheet().At(Row - 1, Col - 1);
    // A formula left in the cell would stand beside a text it did not produce. The text is stored
    // as it is, so "12" stays a string.
    cell.formula.clear();
    cell.value = Txt;
}

void TZDExcelIO::Free()
{
    m_workbook.reset();
}

WorkbookSheet& TZDExcelIO::ActiveSheet()
{
    return m_workbook->sheets[size_t(m_workbook->activeSheet)];
}

}  // namespace zd
