/*
 * Holds a compact world of table rows and the steps to play in it without a scene. startGame loads
 * the options, items and world before it starts the game on them; give, wear and passMinutes then
 * act on the single GameData instance. The ids in the rows are repeated as enums in the header, so
 * a row and its name must change together.
 */
#include "support/core/small_game.h"

#include "support/core/tables.h"

namespace test::small {

using namespace game;

namespace {

void loadItems() {
    // The eight "p" columns must all be there, even when empty: the parcel's quoted text reaches
    // "desc" only because eight empty cells precede it. It is quoted as it holds a comma. The
    // "rot" column names another row, as 4, the rotten apple, for apple 3.
    loadTable("item", R"csv(
        id,name,type,weight,stack,durable,rot,buyprice,priceitem,sellprice,p,p,p,p,p,p,p,p,desc
        1,wood,0,1000,10,0,0,0,0,400,,,,,,,,,
        2,stone,0,500,10,0,0,0,0,0,,,,,,,,,
        3,apple,1,100,10,1000,4,15,10058,5,2,20,1,5,,,,,
        4,rotten apple,1,100,10,0,0,0,0,0,109,100,,,,,,,
        5,meat,1,200,10,0,0,0,0,0,1,20,,,,,,,
        6,jerky,1,50,100,0,0,0,0,0,2,50,1,10,,,,,
        7,cider,1,500,10,0,0,0,0,0,101,500,,,,,,,
        8,toadstool,1,10,1000,0,0,0,0,0,1,-10,1,5,,,,,
        9,bottle,2,500,1,3,10,0,0,0,3,40,,,,,,,
        10,empty bottle,2,100,5,0,9,0,0,0,,,,,,,,,
        11,axe,1000,1500,1,200,12,0,0,0,30,800,,,,,3,,
        12,broken axe,1000,1500,1,0,0,0,0,0,6,800,,,,,,,
        13,knife,1000,300,1,100,0,0,0,0,50,500,,,,,,,
        14,torch,1001,300,1,9000,0,0,0,0,12,900,,51,,,,,
        15,pistol,2001,900,1,9000,0,0,0,0,80,400,16,10,0.8,,,,
        16,cartridge,3000,10,50,0,0,0,0,0,,,,,,,,,
        17,grenade,9000,400,1,0,0,0,0,0,,,,,,,,,
        18,coat,4000,800,1,100,19,0,0,0,4,5000,5,1,,,,,
        19,rags,4000,800,1,0,0,0,0,0,1,,,,,,,,
        20,helmet,6000,700,1,0,0,0,0,0,3,,,,,,,,
        21,lamp,8000,300,1,0,0,0,0,0,2,,,,,,,,
        22,rod,20000,500,1,1000,0,0,0,0,,,,,,,,,
        23,worm,21000,5,1,1,0,0,0,0,,,,,2,,,,
        24,seed,20,5,100,0,0,0,0,0,4320,720,1440,,3,6,,,
        25,manure,30,50,100,0,0,0,0,0,,,,,,,,,
        26,oil can,8200,2000,1,600,27,0,0,0,,,,,,,,,
        27,empty can,0,300,10,0,0,0,0,0,,,,,,,,,
        28,tent,22000,3000,1,0,0,0,0,0,77,,,4000,,,,,
        29,key,0,10,10,0,0,0,0,0,,,,,,,,,
        30,recipe,10,10,10,0,0,0,0,0,1,,,,,,,,
        31,weight book,12,10,10,0,0,0,0,0,9,6,,,,,,,
        32,ticket,15,10,10,0,0,0,0,0,2,4,,,,,,,
        33,watch,100,1,1,0,0,0,0,0,,,,,,,,,
        34,parcel,88888888,10,10,0,0,0,0,0,,,,,,,,,"GIVEITEM(2,3)"
        35,anvil,0,65536,100000,0,0,65536,10058,65536,,,,,,,,,
        10006,battery,8100,20,10,0,0,0,0,0,,,,,,,,,
        10058,coin,0,0,100000,0,0,0,0,0,,,,,,,,,
    )csv");
    // The repeated "src" and "srcCount" columns pair up by position, with 0 for an unused place:
    // this recipe takes two of item 5 and one of item 1, and lists item 6 with a count of 4.
    loadTable("make", R"(
        id,itemId,itemIdL,itemIdH,itemCount,src,src,src,src,srcCount,srcCount,srcCount,srcCount
        1,6,0,7,4,5,1,0,0,2,1,0,0
    )");
    loadTable("recovery", "id,src,src,srcCount,srcCount \n 27,1,2,1,3");
    loadTable("drying", "id,itemId,time \n 5,6,240");
    loadTable("fermentation", "id,itemId,time \n 3,7,600");
    // Rows that share an id form one drop group, so group 1 has three entries. Apples have
    // probability 100 and both counts at 5, which is what makes them a fixed part of it.
    loadTable("dropitem", R"(
        id,itemId,probability,itemCountMin,itemCountMax
        1,3,100,5,5
        1,1,30,1,2
        1,2,70,1,1
        2,5,100,2,2
        3,9,50,1,1
        100000,1,100,30,30
    )");
}

void loadWorld() {
    loadTable("mapinfo", R"(
        id,src,build,weather,centerx,centery,width,height
        1,1,0,0,100,200,400,300
        2,2,1,0,0,0,80,80
        3,3,0,11,0,0,80,80
    )");
    // The second column is the map, so the first five objects stand on map 1 and the motorbike on
    // map 2. The door's parameters end in 29, the key's item id.
    loadTable("objs", R"(
        id,mapsrc,type,param_array,x,z
        1,1,storage,0_10000,0,0
        2,1,Refrigerator,80_10000,0,0
        3,1,dryingTable,0_8,0,0
        4,1,shop,1_1440_0_1000,0,0
        5,1,door,2_29,0,0
        6,2,motorbike,0,10,20
    )");
    loadTable("build", R"(
        id,prefab,hp,src,src,src,src,srcCount,srcCount,srcCount,srcCount,tool,tool,tool,tool,param
        1,41,250,2,1,0,0,3,5,0,0,0,11,0,0,6000
        2,42,50,1,0,0,0,1,0,0,0,0,0,0,0,720
    )");
    loadTable("mon", "id,hp \n 1,100");

    // Months 0 to 10 get the same 20 degrees and an empty weather cell; month 11 alone is at -5
    // and lists rain and snow.
    std::string climate = "month,temperaturelow,temperaturehigh,sweather\n";
    for (int month = 0; month < 11; ++month) climate += format("{0},20,20,\n", month);
    loadTable("timesets", climate + "11,-5,-5,lightrain_2_100|lightsnow_2_240");
}

}  // namespace

GameData& startGame() {
    loadPlainOptions();
    loadItems();
    loadWorld();
    return startGameOnTables();
}

// The item goes in with id 0, and the stack is found by the id that pushItem returns. Apples stack
// to 10, so after give(Apple, 12) the answer does not stand for all twelve.
ItemPtr give(int item, int count) {
    GameData& data = GameData::inst();
    return data.getItemData(data.pushItem(ItemData(0, item, count), false));
}

ItemPtr wear(int item) {
    ItemPtr stack = give(item);
    GameData::inst().setEquipmentItem(stack->id);
    return stack;
}

void passMinutes(int minutes) {
    // Time advances by single minutes, so an hour is sixty updates and not one update of 60.
    for (int i = 0; i < minutes; ++i) GameData::inst().update(1);
}

}  // namespace test::small
