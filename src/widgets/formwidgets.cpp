/*
 * Builds the small Qt controls that windows share, and reads typed values back from boxes. Each
 * builder creates a widget, sets its object name from a Latin-1 name and applies fixed settings.
 * Builders given no parent return a widget for the caller to place in a layout, which then takes
 * it over. The readers parse a box's text, report a refusal through Dialogs and put the focus back
 * on the box.
 */
#include "widgets/formwidgets.h"

#include "common/dialogs.h"
#include "common/thaitext.h"
#include "common/typednumber.h"
#include "data/schema.h"
#include "widgets/enterkeynavigator.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

namespace formwidgets {

QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(72);
    return button;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLabel *namedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QButtonGroup *choice(QWidget *parent, QGroupBox *&box, const char *name, const QString &title,
                     const QStringList &items, Qt::Orientation orientation)
{
    box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *group = new QButtonGroup(parent);
    // The group box and the button group share one name, so a lookup by name alone must also say
    // which type it wants.
    group->setObjectName(QString::fromLatin1(name));
    auto *layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, box);
    for (int id = 0; id < items.size(); ++id) {
        auto *button = new QRadioButton(items[id], box);
        // For example, name "kind" with three items gives "kind_0", "kind_1" and "kind_2", with
        // group ids 0, 1 and 2 matching the suffixes.
        button->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(id));
        group->addButton(button, id);
        layout->addWidget(button);
    }
    // The stretch keeps the buttons packed at the start instead of spread across the box.
    layout->addStretch();
    return group;
}

QLineEdit *box(const char *name, int width, bool readOnly)
{
    auto *edit = named(new QLineEdit, name);
    edit->setFixedWidth(width);
    edit->setReadOnly(readOnly);
    // With ClickFocus, Tab passes over the box but a click still focuses it, so its text can be
    // selected and copied.
    if (readOnly)
        edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

QLineEdit *numberBox(const char *name, bool readOnly)
{
    QLineEdit *edit = box(name, 110, readOnly);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QPushButton *button(const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption), name);
    // Without autoDefault, the button does not become a dialog's default button on taking the
    // focus, so Enter in a box of the dialog does not press it.
    b->setAutoDefault(false);
    return b;
}

QLabel *amountLabel(const char *name, int minimumWidth)
{
    auto *label = named(new QLabel, name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(minimumWidth);
    label->setMargin(2);
    return label;
}

QTableWidget *grid(const char *name, const QStringList &headers)
{
    // The grid starts with no rows; the column count comes from the headers.
    auto *table = named(new QTableWidget(0, int(headers.size())), name);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    // Each row is one text line high plus 8 pixels.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->horizontalHeader()->setStretchLastSection(true);
    // Tab moves on to the next control instead of stepping through the cells.
    table->setTabKeyNavigation(false);
    return table;
}

QLineEdit *cellBox(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setFrame(false);
    return edit;
}

void setCell(QTableWidget *table, int row, int column, const QString &text, bool number)
{
    // The table takes over the item, and any item already in that cell is replaced.
    auto *item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

QGroupBox *radioPair(const char *name, const QString &caption, QRadioButton *&first, const char *firstName,
                     const QString &firstCaption, QRadioButton *&second, const char *secondName,
                     const QString &secondCaption, QButtonGroup *&group, QObject *owner)
{
    auto *box = named(new QGroupBox(caption), name);
    first = named(new QRadioButton(firstCaption), firstName);
    second = named(new QRadioButton(secondCaption), secondName);
    // The group belongs to the owner, not to the box, because a QButtonGroup is not a widget.
    group = new QButtonGroup(owner);
    group->addButton(first, 0);
    group->addButton(second, 1);
    auto *row = new QHBoxLayout(box);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    // A button group is exclusive by default, so checking the first one means exactly one of the
    // pair is chosen from the start.
    first->setChecked(true);
    return box;
}

void keepPlaceWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    // Without this flag, the layout would give the hidden widget's room to its neighbours and
    // shift them.
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// With 'g' and 15 digits, 0.1+0.2 shows as "0.3" instead of its 17-digit binary value, and 1e20
// shows as "1e+20".
QString numberText(double value) { return QString::number(value, 'g', 15); }

std::optional<double> typedNumber(QLineEdit *box, const QString &caption, const NumberRange &range, Dialogs &dialogs)
{
    QString problem;
    const std::optional<double> value = ParseTypedNumber(box->text(), range, caption, &problem);
    if (!value) {
        dialogs.error(problem);
        focusField(box);
    }
    return value;
}

std::optional<QDate> typedOptionalDate(QLineEdit *box, Dialogs &dialogs)
{
    // NoDate makes an empty box give a null QDate rather than std::nullopt. ThaiToOptionalDate
    // reports an unreadable date through the dialogs itself, so only the focus is left to do here.
    const std::optional<QDate> date = thai::ThaiToOptionalDate(box->text(), dialogs, thai::BlankDate::NoDate);
    if (!date)
        focusField(box);
    return date;
}

bool fitsColumn(QWidget *box, const QString &text, const QString &table, const char *column, const QString &caption,
                Dialogs &dialogs)
{
    const schema::Table *stored = schema::find(table);
    const schema::Column *field = stored ? stored->column(QString::fromLatin1(column)) : nullptr;
    // An unknown table, an unknown column or a non-text column lets the text through. Otherwise
    // text of 11 characters is refused for a column of length 10.
    if (!field || field->type != schema::Type::Text || text.size() <= field->length)
        return true;
    dialogs.error(QStringLiteral("ข้อความในช่อง \"%1\" ยาวเกิน %2 ตัวอักษร").arg(caption).arg(field->length));
    // Plain setFocus, not focusField, so the text is not selected and a keystroke does not wipe it
    // before the user shortens it.
    box->setFocus();
    return false;
}

} // namespace formwidgets
