// The catalogue against the real pages: each caption is what the field's page shows, and whatever a walk
// through every page writes into the image lies in a named field.
#include "support/WindowFixture.h"

#include "layout/Catalogue.h"
#include "layout/ImageLayout.h"
#include "window/Navigation.h"
#include "window/TStringGrid.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QRandomGenerator>
#include <QTabWidget>

#include <set>

using namespace qrx;

namespace {

// Every text a person can read on a page: labels, buttons, group titles, tabs, hints and the grids' fixed
// row and column.
std::set<QString> pageTexts(QWidget* panel) {
    std::set<QString> texts;
    auto add = [&](const QString& t) { texts.insert(t.trimmed()); };
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        add(w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) add(l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(b->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(g->title());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
        if (auto* grid = dynamic_cast<TStringGrid*>(w)) {
            for (int c = 0; c < grid->colCount(); ++c)
                add(grid->cell(c, 0));
            for (int r = 0; r < grid->rowCountWithHeader(); ++r)
                add(grid->cell(0, r));
        }
    }
    return texts;
}

// The page's texts a caption is made of, for record `record`.
QStringList captionParts(const Field& f, int record) {
    const std::string& caption = f.caption.size() > 1 ? f.caption.at(record) : f.caption.front();
    return QString::fromStdString(caption)
        .replace(QStringLiteral("%1"), QString::number(record + 1))
        .split(QStringLiteral(": "));
}

class CatalogueOnPages : public WindowFixture {};

} // namespace

TEST_F(CatalogueOnPages, EveryCaptionIsWhatItsPageShows) {
    start();
    struct Shown {
        const FieldGroup* group;
        const Field* field;
        int record;
    };
    std::map<int, std::vector<Shown>> byNode;
    for (const layout::CatalogueEntry& e : layout::catalogue())
        if (e.node != NoPage) byNode[e.node].push_back({e.group, e.field, e.record});
    for (const Field& f : layout::sysPar().fields) // outside the image, on node 40
        byNode[40].push_back({&layout::sysPar(), &f, 0});
    ASSERT_EQ(38u, byNode.size()); // all nodes but the status, outputs and profiles overview pages

    for (const auto& [node, fields] : byNode) {
        form->selectNode(node);
        auto* panel = form->findChild<QWidget*>(QString::fromLatin1(nav::pageOfNode(node).panel));
        ASSERT_NE(nullptr, panel) << node;
        const std::set<QString> texts = pageTexts(panel);
        for (const Shown& s : fields)
            for (const QString& part : captionParts(*s.field, s.record))
                EXPECT_TRUE(texts.count(part))
                    << "node " << node << ", " << s.group->name << "[" << s.record + 1 << "]."
                    << s.field->name << ": \"" << part.toStdString() << "\" is not on the page";
    }
}

// A configuration of random bytes, walked through every page and stored back: every bit the pages change
// belongs to a named field.
TEST_F(CatalogueOnPages, PagesChangeOnlyNamedBits) {
    start();
    QRandomGenerator random(417);
    auto image = form->Store.image();
    for (std::uint8_t& b : image)
        b = static_cast<std::uint8_t>(random.bounded(256));
    const std::vector<std::uint8_t> before(image.begin(), image.end());
    for (int node = 1; node <= 39; ++node)
        form->selectNode(node);
    form->selectNode(0);

    std::vector<std::uint8_t> named(image.size(), 0);
    for (const layout::CatalogueEntry& e : layout::catalogue())
        for (const layout::CoveredByte& c : layout::coveredBytes(e))
            named[c.offset] |= c.mask;
    int changed = 0;
    for (size_t i = 0; i < image.size(); ++i) {
        const std::uint8_t bits = before[i] ^ image[i];
        changed += bits != 0;
        EXPECT_EQ(0, bits & ~named[i]) << "byte " << i << " changed in bits no field names";
    }
    EXPECT_GT(changed, 0); // the walk did store something (a zero field, a cut text...)
}
