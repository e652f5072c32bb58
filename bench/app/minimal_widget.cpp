// The baseline of the start-up benchmark: a window with one label, which says
// when it has first been painted (and, like the reader, ends there when the
// probe asks it to).
#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <cstdio>

namespace {
class Label : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QLabel::paintEvent(e);
        if (!m_said) {
            m_said = true;
            std::fputs("first-unit-painted\n", stdout);
            std::fflush(stdout);
            if (qEnvironmentVariable("TALVERAN_STARTUP_PROBE") == QLatin1String("exit"))
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    }

private:
    bool m_said = false;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Label label(QStringLiteral("baseline"));
    label.resize(400, 300);
    label.show();
    return app.exec();
}
