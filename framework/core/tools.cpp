/*
 * Provides the general helpers of the program: check digits, rounding, padding, token cutting,
 * month lengths, folders and the opening of files. Several are thin layers over one worker:
 * PadNumber goes through PadText to FillString, and both EAN functions share AddCheckDigit.
 * Opening files and choosing folders go through CurrentLauncher. State is kept in two places, the
 * global MonthDays and the static folder inside GetTempDir.
 */
#include "framework/core/tools.h"

#include "framework/core/launcher.h"
#include "framework/core/logfile.h"
#include "platform/text/numbertext.h"
#include "platform/text/paths.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <cmath>

namespace zd {

namespace {

// QDate knows the leap years. For a year it does not have, such as 0, the dates are invalid and
// every length is 0.
std::array<int, 12> MonthLengths(int year)
{
    std::array<int, 12> days{};
    for (int month = 1; month <= 12; ++month)
        days[month - 1] = QDate(year, month, 1).daysInMonth();
    return days;
}

// GS1: the weight-3 digits are those of the given parity counted from the left (1-based).
QString AddCheckDigit(const QString& digits, int weightThreeParity)
{
    // Without this test an empty body would have the sum 0 and come back as "0". The length is not
    // checked here, so 12 or 7 digits are up to the caller.
    if (digits.isEmpty())
        return digits;
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar c = digits.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return digits;
        sum += (c.unicode() - '0') * ((i + 1) % 2 == weightThreeParity ? 3 : 1);
    }
    // The outer remainder turns 10 into 0: a sum of 53 gives 7, but a sum of 10 gives 10 - 0 = 10
    // and so 0.
    return digits + QString::number((10 - sum % 10) % 10);
}

// Adds one to the last digit of a text of digits, carrying as far as needed.
QString IncrementDigits(QString digits)
{
    // "1299" becomes "1300". If all digits are 9 the loop runs out and the text grows by one:
    // "999" becomes "1000".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

}  // namespace

// Filled by a call while the program loads, so static initialisers in other source files cannot
// rely on it. It does not follow the calendar: the year set last stays until a setter is called
// again.
std::array<int, 12> MonthDays = MonthLengths(QDate::currentDate().year());

void SetMonthDays(int year)
{
    MonthDays = MonthLengths(year);
}

void SetMonthDaysOfThisYear()
{
    SetMonthDays(QDate::currentDate().year());
}

void ClearKeyboardBuffer(QWidget* widget)
{
    if (!widget)
        return;
    // Each call deletes one event type from the queue, for this widget only and not for its
    // children.
    QCoreApplication::removePostedEvents(widget, QEvent::KeyPress);
    QCoreApplication::removePostedEvents(widget, QEvent::KeyRelease);
}

QString DecimalDisplayFormat(int decimals)
{
    if (decimals < 1)
        return QStringLiteral("#,#0");
    return QStringLiteral("#,#0.") + QString(decimals - 1, QLatin1Char('#')) + QLatin1Char('0');
}

QString AddEAN13CheckDigit(const QString& digits)
{
    return AddCheckDigit(digits, 0);
}

QString AddEAN8CheckDigit(const QString& digits)
{
    return AddCheckDigit(digits, 1);
}

double RoundDecimals(int decimals, double value)
{
    // Infinity and NaN have no digits to work on and are returned as they are.
    if (!std::isfinite(value))
        return value;
    decimals = qMax(decimals, 0);
    // Worked on the shortest decimal text of the value, so 0.285 is 0.285 and not 0.28499...
    const QString text = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // With no more decimals than asked for, the value itself is returned, which spares it the way
    // through text. It also ensures that rest below has at least one character.
    if (point < 0 || text.size() - point - 1 <= decimals)
        return value;
    QString kept = text.left(point) + text.mid(point + 1, decimals);
    const QString rest = text.mid(point + 1 + decimals);
    // Above one half means a first digit over 5, or a 5 with more behind it. The shortest text has
    // no trailing zeros, so 12.345 leaves "5" and is cut, while 12.3451 leaves "51" and is rounded
    // up.
    const bool aboveHalf = rest.at(0) > QLatin1Char('5') || (rest.at(0) == QLatin1Char('5') && rest.size() > 1);
    if (value > 0 && aboveHalf)
        kept = IncrementDigits(kept);
    // Counted from the right and after the carry, since the text may have grown: 9.999 at two
    // decimals goes from "999" to "1000", giving two whole digits and 10.00.
    const qsizetype wholeDigits = kept.size() - decimals;
    const double result = (kept.left(wholeDigits) + QLatin1Char('.') + kept.mid(wholeDigits)).toDouble();
    return value < 0 ? -result : result;
}

QString PadNumber(qint64 number, int width, bool padRight)
{
    return PadText(QString::number(number), width, padRight);
}

QString PadText(const QString& text, int width, bool padRight)
{
    return FillString(text, width, QStringLiteral("0"), padRight ? 0 : 1);
}

QString FillString(const QString& text, int width, const QString& fill, int side)
{
    // QString::left returns the whole text for a negative length, so the width is raised to 0
    // first.
    if (text.size() >= width)
        return text.left(qMax(width, 0));
    const QChar filler = fill.isEmpty() ? QLatin1Char(' ') : fill.at(0);
    return side == 0 ? text.leftJustified(width, filler) : text.rightJustified(width, filler);
}

QString ReplaceString(const QString& text, const QString& old, const QString& replacement)
{
    // The copy is needed because QString::replace works in place.
    QString result = text;
    return old.isEmpty() ? result : result.replace(old, replacement, Qt::CaseSensitive);
}

int YearOfDate(const QDate& date)
{
    return date.year();
}

int MonthOfDate(const QDate& date)
{
    return date.month();
}

QString BoolToBit(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString CutToken(QString& source, const QString& separator)
{
    // An empty separator would be found at place 0 without using up any text, and a loop until the
    // source is empty would not end. It is treated as not found instead.
    const qsizetype at = separator.isEmpty() ? -1 : source.indexOf(separator);
    if (at < 0) {
        const QString token = source.trimmed();
        source.clear();
        return token;
    }
    const QString token = source.left(at).trimmed();
    source = source.mid(at + separator.size()).trimmed();
    return token;
}

QString Exedir()
{
    return AddBackslash(ProgramFolder());
}

QString AddBackslash(const QString& path)
{
    return WithTrailingSeparator(path);
}

bool IsNumeric(const QString& text)
{
    double value = 0;
    // Each attempt allows one decimal sign, so "1.2.3" fails both. The parsed value is dropped.
    return TryStrToFloat(text, &value, QLatin1Char('.')) || TryStrToFloat(text, &value, QLatin1Char(','));
}

QString GetTempDir()
{
    // Being static, the folder is made on the first call, shared by later ones and removed with
    // its contents when the program ends normally. A failed attempt is not repeated.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/Zandrel-XXXXXX"));
    if (!dir.isValid()) {
        // The static variable makes the log entry happen once, however often the folder is asked
        // for.
        static const bool logged = ProgramLog().Add(
            QStringLiteral("Hata: "), QStringLiteral("Geçici klasör oluşturulamadı: ") + dir.errorString());
        Q_UNUSED(logged);
        return QString();
    }
    return dir.path();
}

QString AppendWithSeparator(QString& accumulated, const QString& item, const QString& separator)
{
    // An empty first item leaves the text empty, so the next item also starts without a separator.
    if (accumulated.isEmpty())
        accumulated = item;
    else
        accumulated += separator + item;
    return accumulated;
}

bool SelectFolder(const QString& title, QString& folder)
{
    const QString chosen = CurrentLauncher().selectFolder(QApplication::activeWindow(), title, QString());
    // On cancel the caller's folder stays unchanged.
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    return true;
}

void ShellOpen(QWidget* parent, const QString& file)
{
    Q_UNUSED(parent);  // the desktop places its own windows
    const QFileInfo info(file);
    // Folders usually carry the execute bit too, so isFile keeps them out of this branch; they
    // reach openFile below.
    if (info.isFile() && info.isExecutable()) {
        CurrentLauncher().startProgram(info.absoluteFilePath(), {});
        return;
    }
    // An existing file goes to openFile even if its name looks like an address. A missing
    // "report.pdf" has no scheme and goes there too, as does "C:/a.txt" with its scheme "c".
    const QUrl url(file);
    // A one-letter scheme is a Windows drive, not an address.
    if (!info.exists() && url.scheme().size() > 1)
        CurrentLauncher().openUrl(url);
    else
        CurrentLauncher().openFile(file);
}

void ShowOnScreenKeyboard()
{
    // The first program found in the search path wins, so the order is the preference.
    // findExecutable returns a full path to an executable, which ShellOpen then starts as a
    // program.
    for (const char* name : {"onboard", "florence", "matchbox-keyboard"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) {
            ShellOpen(nullptr, program);
            return;
        }
    }
}

}  // namespace zd
