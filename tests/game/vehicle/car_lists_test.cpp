// A car's number is its place in every list that names cars: the start grid's templates, the drawings,
// each screen's entries with their pictures and names, and the lists of prices, locks and buttons beside
// them. A car added, dropped or moved in one list and not in the others would show, sell or drive another
// car, so every list here follows the start grid.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "game/art/car_designs.h"
#include "tests/game/game_session.h"

namespace hillrace::testing {
namespace {

struct CarScreen {
    const char* scene;
    const char* entry;               // the path of an entry, before the car's number
    std::vector<const char*> lists;  // lists with one element per car
};

const std::vector<CarScreen> kScreens{
    {"Vehicle_Setting",
     "/Canvas/Scroll/Content/Car",
     {"*Car_Selection.lockImages", "*Car_Selection.carPriceTexts", "*Car_Selection.car_btn",
      "*Car_Selection.Call_Reward"}},
    {"New_Menu", "/Canvas/Vehicles/Car", {"/Canvas/Vehicles:MapSelector._item"}},
    {"Main_Menu",
     "/Canvas/CarList/Scroll/Content/Car",
     {"/Canvas/CarCarousel:ItemSelect.itemIcons", "/Canvas/CarCarousel:ItemSelect.itemsPrice",
      "/Canvas/CarList:CarSelect.priceList", "/Canvas/CarList:CarSelect.locks"}},
};

TEST(CarLists, EveryListOfCarsFollowsTheStartGrid) {
    GameSession game("GreenRoad", {"prefs set SelectedLevel int 0"});
    const auto grid = game.get("*StartPoint:StartPoint.cars").get<std::vector<std::string>>();
    ASSERT_FALSE(grid.empty());
    const int cars = static_cast<int>(grid.size());
    ASSERT_EQ(cars, art::kCarDesigns) << "a drawing for every car";
    for (int i = 0; i < cars; ++i) {
        EXPECT_EQ(art::carGeometry(i).carTemplate, grid[static_cast<size_t>(i)]);
        const std::string probe = "Probe" + std::to_string(i);
        game.spawn(grid[static_cast<size_t>(i)], probe, {20.0f * static_cast<float>(i), 200.0f});
        EXPECT_EQ(game.get("/" + probe + "/Body:UpgradeLoader.carID").get<int>(), i)
            << grid[static_cast<size_t>(i)] << " keeps its upgrades under another car's number";
    }

    std::vector<std::string> names;  // as the first screen shows them
    for (const CarScreen& screen : kScreens) {
        SCOPED_TRACE(screen.scene);
        game.run(std::string("set HomeManager::isLoad true\nload ") + screen.scene + "\nframes 2");
        for (int i = 0; i < cars; ++i) {
            const std::string entry = screen.entry + std::to_string(i);
            EXPECT_EQ(game.text(entry + "/Picture:Image.sprite"), "car" + std::to_string(i) + "_side");
            const std::string name = game.text(entry + "/Name:Text.text");
            if (names.size() < static_cast<size_t>(cars))
                names.push_back(name);
            else
                EXPECT_EQ(name, names[static_cast<size_t>(i)]) << entry;
        }
        EXPECT_EQ(game.engine().findByPath(screen.entry + std::to_string(cars)), nullptr) << "an extra car";
        for (const char* list : screen.lists)
            EXPECT_EQ(game.get(list).size(), grid.size()) << list;
    }
    EXPECT_EQ(game.get("*StartPoint1:StartPoint1.cars").get<std::vector<std::string>>(), grid)
        << "the garage's demo car";
    const auto icons = game.get("/Canvas/CarCarousel:ItemSelect.itemIcons").get<std::vector<std::string>>();
    for (int i = 0; i < cars && i < static_cast<int>(icons.size()); ++i)
        EXPECT_EQ(icons[static_cast<size_t>(i)], "car" + std::to_string(i) + "_side");
}

}  // namespace
}  // namespace hillrace::testing
