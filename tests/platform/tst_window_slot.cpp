// The holder of a main window's secondary windows: created on first use, hidden by its own
// buttons (a dialog's accept() included) and shown again as it was, destroyed by a close box
// that unloads and created afresh by the next use, and ended with its owner before the
// owner's values that the windows write to.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "platform/window_slot.h"

namespace {

// A window that writes a line into its owner's journal when it ends.
class Note : public QDialog {
public:
    Note(QString name, QStringList& journal, QWidget* parent = nullptr)
        : QDialog(parent), m_name(std::move(name)), m_journal(journal) {
        hideButton = new QPushButton(QStringLiteral("返回"), this);
        connect(hideButton, &QPushButton::clicked, this, &QWidget::hide);
    }
    ~Note() override { m_journal << m_name + QStringLiteral(" ends"); }
    QPushButton* hideButton;

private:
    QString m_name;
    QStringList& m_journal;
};

// The owner's values: the journal hands over its lines as it ends.
struct Journal {
    QStringList lines;
    QStringList* handedOver;
    ~Journal() { *handedOver = lines; }
};

struct Owner : QWidget {
    explicit Owner(QStringList* handedOver) : journal{{}, handedOver} {}
    Journal journal;
    int made = 0;
    WindowSlot<Note> notes{CloseBox::Unloads, [this] {
                               return std::make_unique<Note>(QStringLiteral("note %1").arg(++made),
                                                             journal.lines, this);
                           }};
};

}  // namespace

class TestWindowSlot : public QObject {
    Q_OBJECT
private slots:
    // A window just unloaded by its close box and one in use when the owner ends: both end
    // while the values they write to are still there.
    void ownerEndsItsWindowsBeforeItsValues() {
        QStringList handedOver;
        auto owner = std::make_unique<Owner>(&handedOver);
        owner->notes.get().show();
        QVERIFY(owner->notes.get().close());
        owner->notes.get().show();
        QCOMPARE(owner->made, 2);
        owner.reset();
        std::sort(handedOver.begin(), handedOver.end());
        QCOMPARE(handedOver, (QStringList{"note 1 ends", "note 2 ends"}));
    }

    void uses_data() {
        QTest::addColumn<CloseBox>("closeBox");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("sameWindow");
        QTest::newRow("own button, close box hides") << CloseBox::Hides << "own button" << true;
        QTest::newRow("own button, close box unloads") << CloseBox::Unloads << "own button" << true;
        QTest::newRow("dialog's accept, close box unloads")
            << CloseBox::Unloads << "accept" << true;
        QTest::newRow("close box that hides") << CloseBox::Hides << "close box" << true;
        QTest::newRow("close box that unloads") << CloseBox::Unloads << "close box" << false;
    }

    void uses() {
        QFETCH(CloseBox, closeBox);
        QFETCH(QString, step);
        QFETCH(bool, sameWindow);

        QStringList journal;
        int made = 0;
        {
            WindowSlot<Note> slot(closeBox, [&] {
                return std::make_unique<Note>(QStringLiteral("note %1").arg(++made), journal);
            });
            QVERIFY(!slot.exists());
            QVERIFY(!slot.ifExists());
            QCOMPARE(made, 0);

            Note* first = &slot.get();  // first use creates it, hidden
            QCOMPARE(made, 1);
            QVERIFY(first->isHidden());
            QCOMPARE(&slot.get(), first);
            QCOMPARE(made, 1);

            first->show();
            QPointer<Note> watch(first);
            if (step == QLatin1String("own button"))
                first->hideButton->click();
            else if (step == QLatin1String("accept"))
                first->accept();
            else
                QVERIFY(first->close());
            QVERIFY(first->isHidden());
            QCOMPARE(slot.exists(), sameWindow);

            // The next use, before Qt deletes a closed window.
            Note* next = &slot.get();
            QCOMPARE(next == first, sameWindow);
            QCOMPARE(made, sameWindow ? 1 : 2);
            QVERIFY(next->isHidden());
            QCOMPARE(slot.ifExists(), next);

            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(watch.isNull(), !sameWindow);
            QCOMPARE(journal, sameWindow ? QStringList() : QStringList{"note 1 ends"});
            journal.clear();
        }
        // The slot's end is its windows' end.
        QCOMPARE(journal, QStringList{sameWindow ? "note 1 ends" : "note 2 ends"});
    }
};

QTEST_MAIN(TestWindowSlot)
#include "tst_window_slot.moc"
