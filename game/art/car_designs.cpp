/*
 * Supplies the body extents and wheel layouts that the car pictures are drawn to. A fixed table,
 * indexed by design number, pairs each car template's name with its extents; readCarLayouts walks
 * it and looks up four numbers per car, each lookup climbing from the car's template through its
 * bases until one gives the value. The folder overload sets up a quiet resource store of its own
 * and hands it to the first one.
 */
#include "game/art/car_designs.h"

#include <set>
#include <stdexcept>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/resources.h"

namespace hillrace::art {

namespace {

// The car template; left, right and top.
const CarGeometry kGeometry[kCarDesigns] = {
    {"Car_Jeep", -2.29, 2.16, -1.44},  {"Car_Pickup", -2.08, 2.12, -1.35}, {"Car_Buggy", -2.02, 2.06, -1.54},
    {"Car_Monster", -2.1, 2.16, -1.7}, {"Car_Rally", -2.0, 2.1, -1.34},    {"Car_Sports", -2.09, 2.11, -1.34},
    {"Car_Police", -2.04, 2.19, -1.6}, {"Car_Truck", -2.04, 2.12, -1.68},
};

// A value of the car's template, or of the template it is based on when it gives none (the nearest
// one wins, as when the car is built).
double layoutValue(hr::Resources& templates, const std::string& car, const std::string& name) {
    std::string current = car;
    // Names already visited. Without them, templates that name each other as their base would keep
    // the loop going for ever.
    std::set<std::string> seen;
    while (true) {
        auto source = templates.loadTemplate(current);
        if (!source)
            throw std::runtime_error("the car design of " + car + " finds no template named " + current);
        const hr::DataDocument& document = source->document();
        const hr::Value& root = document.root();
        if (root.is_object() && root.contains("values") && root["values"].is_object() &&
            root["values"].contains(name)) {
            // The nearest template that has the name decides: a value there that is not a number
            // is an error, even if a base template holds a good one.
            const hr::Value& value = root["values"][name];
            if (!value.is_number())
                document.fail("/values/" + name, name, "a car's wheel layout needs a number here");
            return value.get<double>();
        }
        // Added before the base is checked, so a template that names itself is caught too.
        seen.insert(current);
        if (!root.is_object() || !root.contains("template") || !root["template"].is_string() ||
            seen.contains(root["template"].get<std::string>())) {
            document.fail("/values", name, "the car's wheel layout needs the value '" + name + "'");
        }
        current = root["template"].get<std::string>();
    }
}

}  // namespace

const CarGeometry& carGeometry(int design) {
    if (design < 0 || design >= kCarDesigns)
        throw std::out_of_range("car design " + std::to_string(design) + " is not in 0.." +
                                std::to_string(kCarDesigns - 1));
    return kGeometry[design];
}

CarLayouts readCarLayouts(hr::Resources& templates) {
    CarLayouts layouts;
    for (int i = 0; i < kCarDesigns; ++i) {
        std::string car = kGeometry[i].carTemplate;
        // In the field order of CarLayout, because the braces fill it by position: swapped lines
        // would still compile.
        layouts[static_cast<size_t>(i)] = {
            layoutValue(templates, car, "rearWheelX"), layoutValue(templates, car, "frontWheelX"),
            layoutValue(templates, car, "wheelY"), layoutValue(templates, car, "wheelRadius")};
    }
    return layouts;
}

CarLayouts readCarLayouts(const std::filesystem::path& templateFolder) {
    // Declared before the resources that are given it, so it is destroyed after them.
    hr::Log log;
    log.setEchoToStandardError(false);
    hr::Resources templates(log);
    templates.addTemplateFolder(templateFolder);
    return readCarLayouts(templates);
}

}  // namespace hillrace::art
