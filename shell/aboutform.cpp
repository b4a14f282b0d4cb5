/*
 * A minimal about window: one label named "version" in a vertical layout, showing wire::kVersion
 * as Latin-1 text, which versionText reads back.
 */
#include "wire/version.h"
#include "shell/aboutform.h"

#include "wire/version.h"

#include <QLabel>
#include <QVBoxLayout>

namespace shell {

Tabout::Tabout(QWidget *parent) : QWidget(parent)
{
    setObjectName("Tabout");
    setWindowTitle("Tesserin Dominoes - About");
    auto *layout = new QVBoxLayout(this);
    version_ = new QLabel(QString::fromLatin1(wire::kVersion.data(), int(wire::kVersion.size())), this);
    version_->setObjectName("version");
    layout->addWidget(version_);
}

QString Tabout::versionText() const { return version_->text(); }

}  // namespace shell
