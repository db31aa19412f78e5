/*
 * Saves a query model as an INI file and reads it back. The "Diagram" section holds the version,
 * the conditions and the number of tables, links and columns; these follow in numbered sections
 * such as Table0 or Link0, and loading relies on the counts to find them. Both directions spell
 * the section and key names separately, so a change to one needs the same change in the other.
 * Either method returns false with a message if it fails, and a failed load leaves the present
 * diagram as it was.
 */
#include "reports/querybuilder/querymodel.h"

#include "platform/text/inifile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace zd {

namespace {

// Written to each file; LoadDiagram refuses a file with another number or with none, which reads
// as 0.
constexpr int kVersion = 1;

// Values are kept on one line; the line breaks of a condition are spaces in SQL too.
QString OneLine(const QString& value)
{
    QString text = value;
    // The pair is replaced first, so that a Windows line break gives one space and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    return text;
}

// Collects the whole text in memory, so the file is opened only when the content is complete.
// Values belong to the section begun last.
class IniWriter {
public:
    void Section(const QString& name)
    {
        if (!m_text.isEmpty()) m_text += u'\n';
        m_text += u'[' + name + QStringLiteral("]\n");
    }
    void Value(const char* key, const QString& value) { m_text += QLatin1String(key) + u'=' + OneLine(value) + u'\n'; }
    void Value(const char* key, int value) { Value(key, QString::number(value)); }
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

QString Section(const char* kind, int index) { return QLatin1String(kind) + QString::number(index); }

}  // namespace

bool TQueryModel::SaveDiagram(const QString& fileName, QString* error) const
{
    IniWriter ini;
    ini.Section(QStringLiteral("Diagram"));
    ini.Value("Version", kVersion);
    ini.Value("Distinct", distinct ? 1 : 0);
    ini.Value("Where", where);
    ini.Value("Having", having);
    ini.Value("Tables", int(tables.size()));
    ini.Value("Links", int(links.size()));
    ini.Value("Columns", int(columns.size()));
    for (int i = 0; i < tables.size(); ++i) {
        const QueryTable& t = tables.at(i);
        ini.Section(Section("Table", i));
        ini.Value("Name", t.name);
        ini.Value("Alias", t.alias);
        ini.Value("Procedure", t.procedure ? 1 : 0);
        ini.Value("Left", t.position.x());
        ini.Value("Top", t.position.y());
        // The field names share one value, parted by the semicolon at which LoadDiagram splits
        // them.
        ini.Value("Fields", t.fields.join(u';'));
    }
    for (int i = 0; i < links.size(); ++i) {
        const QueryLink& l = links.at(i);
        ini.Section(Section("Link", i));
        ini.Value("LeftTable", l.leftTable);
        ini.Value("LeftField", l.leftField);
        ini.Value("RightTable", l.rightTable);
        ini.Value("RightField", l.rightField);
        ini.Value("Kind", int(l.kind));
    }
    for (int i = 0; i < columns.size(); ++i) {
        const QueryColumn& c = columns.at(i);
        ini.Section(Section("Column", i));
        ini.Value("Expression", c.expression);
        ini.Value("Alias", c.alias);
        ini.Value("Sort", int(c.sort));
        ini.Value("Grouped", c.grouped ? 1 : 0);
        ini.Value("Shown", c.shown ? 1 : 0);
    }
    // QSaveFile writes to a temporary file and replaces the target in commit, so an earlier
    // diagram survives a failed write.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(ini.Text().toUtf8()) < 0 || !file.commit()) {
        if (error) *error = QStringLiteral("Diagram dosyası yazılamadı: ") + fileName;
        return false;
    }
    return true;
}

bool TQueryModel::LoadDiagram(const QString& fileName, QString* error)
{
    const IniFile ini(fileName);
    const QString head = QStringLiteral("Diagram");
    if (!QFileInfo(fileName).isFile() || ini.ReadInteger(head, QStringLiteral("Version"), 0) != kVersion) {
        if (error) *error = QStringLiteral("Geçerli bir diagram dosyası değil: ") + fileName;
        return false;
    }
    // A missing key reads as empty text or 0, so an absent count means no entries and an absent
    // flag means off.
    auto text = [&](const QString& section, const char* key) { return ini.ReadString(section, QLatin1String(key), QString()); };
    auto number = [&](const QString& section, const char* key) { return ini.ReadInteger(section, QLatin1String(key), 0); };
    // Everything is read into a separate model, which replaces this one only after the last check
    // has passed.
    TQueryModel model;
    model.distinct = number(head, "Distinct") != 0;
    model.where = text(head, "Where");
    model.having = text(head, "Having");
    for (int i = 0; i < number(head, "Tables"); ++i) {
        const QString s = Section("Table", i);
        QueryTable t{text(s, "Name"), text(s, "Alias"), text(s, "Fields").split(u';', Qt::SkipEmptyParts),
                     QPoint(number(s, "Left"), number(s, "Top")), number(s, "Procedure") != 0};
        // Tables are found by their key, so two with the same key could not be told apart; a
        // nameless one also shows up a count larger than the sections present.
        if (t.name.isEmpty() || model.FindTable(t.Key())) {
            if (error) *error = QStringLiteral("Diagram dosyasında hatalı tablo: ") + s;
            return false;
        }
        model.tables.append(t);
    }
    for (int i = 0; i < number(head, "Links"); ++i) {
        const QString s = Section("Link", i);
        // The number is brought into the enum's range before the cast: a negative Kind becomes 0,
        // one beyond Full becomes Full.
        const QueryLink l{text(s, "LeftTable"), text(s, "LeftField"), text(s, "RightTable"), text(s, "RightField"),
                          JoinKind(qBound(0, number(s, "Kind"), int(JoinKind::Full)))};
        // Both ends must name a table already read, which is why the tables come before the links.
        if (!model.FindTable(l.leftTable) || !model.FindTable(l.rightTable)) {
            if (error) *error = QStringLiteral("Diagram dosyasında hatalı bağlantı: ") + s;
            return false;
        }
        model.links.append(l);
    }
    for (int i = 0; i < number(head, "Columns"); ++i) {
        const QString s = Section("Column", i);
        // An expression may be any text typed into the grid, so it is not compared with the
        // tables.
        model.columns.append(QueryColumn{text(s, "Expression"), text(s, "Alias"),
                                         SortOrder(qBound(0, number(s, "Sort"), int(SortOrder::Descending))),
                                         number(s, "Grouped") != 0, number(s, "Shown") != 0});
    }
    *this = model;
    return true;
}

}  // namespace zd
