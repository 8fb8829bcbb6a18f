// The tutorial's steps, title then body ("\n" breaks a line).
#include "text/TowerMessageTexts.h"

namespace {

// Stores the tutorial's wording as pairs of rows, one key ending in Title and the next in Body,
// and returns them through TutorialRows. Long bodies are split into adjacent string literals that
// the compiler joins with nothing in between, so the space between two words must sit inside one
// of the pieces: "Let's " and "build an" give "Let's build an". Commas alone separate the
// languages. Leaving one out would join two wordings into a single column and shift the rest of
// the row, so check the commas first when a text shows up in the wrong language.
constexpr TowerLocalizedText ROWS[] = {
    {"GetTutorialWelcomeTitle", "Welcome, boss!", "Bem-vindo, chefe!", "¡Bienvenido, jefe!"},
    {"GetTutorialWelcomeBody",
     "The constructors have just finished the foundation of your new Tower.\n\nNow it is time to expand and "
     "make a lot of money!",
     "Os construtores acabaram de terminar a fundação da sua nova Torre.\n\nAgora é hora de crescer e ganhar "
     "muito dinheiro!",
     "Los constructores acaban de terminar los cimientos de tu nueva Torre.\n\n¡Ahora es momento de crecer y "
     "ganar mucho dinero!"},
    {"GetTutorialBuildOfficesTitle", "Offices", "Escritórios", "Oficinas"},
    {"GetTutorialBuildOfficesBody",
     "Your tower's visitors have basic needs such as working, eating and sleeping.\nLet's start by building "
     "<b>4 Offices</b>.",
     "Os visitantes da sua torre têm necessidades básicas, como trabalhar, comer e dormir.\nVamos começar "
     "construindo <b>4 Escritórios</b>.",
     "Los visitantes de tu torre tienen necesidades básicas, como trabajar, comer y dormir.\nEmpecemos "
     "construyendo <b>4 Oficinas</b>."},
    {"GetTutorialBuildHotelsTitle", "Hotel Rooms", "Quartos de hotel", "Habitaciones de hotel"},
    {"GetTutorialBuildHotelsBody",
     "Now let's build <b>4 Hotel Rooms</b>.\nRemember later to keep building more offices and hotels as the "
     "number of visitors increase.",
     "Agora vamos construir <b>4 Quartos de hotel</b>.\nDepois, lembre-se de construir mais escritórios e "
     "hotéis conforme o número de visitantes aumentar.",
     "Ahora construyamos <b>4 Habitaciones de hotel</b>.\nMás adelante, recuerda seguir construyendo "
     "oficinas "
     "y hoteles a medida que aumenten los visitantes."},
    {"GetTutorialBuildElevatorTitle", "Build an Elevator", "Construa um elevador", "Construye un ascensor"},
    {"GetTutorialBuildElevatorBody",
     "Stairs and escalators also gets the job done, but elevators are much faster and more "
     "comfortable.\nLet's "
     "build an <b>Elevator</b>.",
     "Escadas e escadas rolantes também resolvem, mas os elevadores são muito mais rápidos e "
     "confortáveis.\nVamos construir um <b>Elevador</b>.",
     "Las escaleras y las escaleras mecánicas también sirven, pero los ascensores son mucho más rápidos y "
     "cómodos.\nConstruyamos un <b>Ascensor</b>."},
    {"GetTutorialBuildElevShaftTitle", "Elevator Floors", "Andares do elevador", "Pisos del ascensor"},
    {"GetTutorialBuildElevShaftBody",
     "The elevator starts small, so you have to add extra floors to it as the tower grows.\nLet's add an "
     "extra "
     "floor to that elevator.",
     "O elevador começa pequeno, então você precisa adicionar andares a ele conforme a torre cresce.\nVamos "
     "adicionar mais um andar a esse elevador.",
     "El ascensor empieza pequeño, así que debes agregarle pisos a medida que la torre crece.\nAgreguemos un "
     "piso más a ese ascensor."},
    {"GetTutorialExpandFloorTitle", "Expanding the Tower", "Expandindo a Torre", "Expandir la Torre"},
    {"GetTutorialExpandFloorBody",
     "Great, now an easy but important lesson is about building new floors to your Tower.\nLet's start the "
     "construction of a new floor now.",
     "Ótimo! Agora, uma lição fácil, mas importante: construir novos andares na sua Torre.\nVamos começar a "
     "construção de um novo andar agora.",
     "¡Genial! Ahora, una lección fácil pero importante: construir nuevos pisos en tu Torre.\nEmpecemos ya "
     "la "
     "construcción de un nuevo piso."},
    {"GetTutorialShowDetailedBuildingInfoPanelTitle", "Upgrades", "Melhorias", "Mejoras"},
    {"GetTutorialShowDetailedBuildingInfoPanelBody",
     "Now let's open a more detailed panel about the building, where you can upgrade it.\nTo open it click "
     "on "
     "the 'i' on the bottom information panel. Alternatively you can double-click on the building itself.",
     "Agora vamos abrir um painel mais detalhado da construção, onde você pode melhorá-la.\nPara abri-lo, "
     "toque no 'i' do painel de informações, lá embaixo. Você também pode tocar duas vezes na própria "
     "construção.",
     "Ahora abramos un panel más detallado de la construcción, donde puedes mejorarla.\nPara abrirlo, toca "
     "la "
     "'i' del panel de información de abajo. También puedes tocar dos veces la construcción."},
    {"GetTutorialSelectUpgradeModuleTitle", "Upgrade Revenue", "Melhorar a receita", "Mejorar los ingresos"},
    {"GetTutorialSelectUpgradeModuleBody",
     "Each building has upgrade paths which are divided into Modules.\n\nLet's increase the Revenue of this "
     "Office!",
     "Cada construção tem caminhos de melhoria, divididos em Módulos.\n\nVamos aumentar a Receita deste "
     "Escritório!",
     "Cada construcción tiene caminos de mejora, divididos en Módulos.\n\n¡Aumentemos los Ingresos de esta "
     "Oficina!"},
    {"GetTutorialBuildCafeTitle", "Amenities", "Comodidades", "Servicios"},
    {"GetTutorialBuildCafeBody",
     "It's important to build amenities on your tower to keep your visitors happy - and also as a major "
     "source "
     "of revenue!",
     "É importante construir comodidades na sua torre para manter os visitantes felizes - e elas também são "
     "uma grande fonte de receita!",
     "Es importante construir servicios en tu torre para que tus visitantes estén contentos, ¡y además son "
     "una gran fuente de ingresos!"},
    {"GetTutorialBuildShopAndRestaurantTitle", "Shop & Restaurant", "Loja e restaurante",
     "Tienda y restaurante"},
    {"GetTutorialBuildShopAndRestaurantBody",
     "Now let's add a couple more venues: a Restaurant and a Shop.\n\nRemember later to add more venues as "
     "the "
     "visitors demand them.",
     "Agora vamos abrir mais dois estabelecimentos: um Restaurante e uma Loja.\n\nDepois, lembre-se de abrir "
     "outros conforme os visitantes pedirem.",
     "Ahora agreguemos un par de locales más: un Restaurante y una Tienda.\n\nMás adelante, recuerda agregar "
     "más locales según los pidan los visitantes."},
    {"GetTutorialClickOfficeShowBottomInfoTitle", "Building Info Panel", "Painel de informações",
     "Panel de información"},
    {"GetTutorialClickOfficeShowBottomInfoBody",
     "To get information about any building such as average visitors and revenue per minute, simply click on "
     "it and an Info Panel will open.\nLet's try it with an Office.",
     "Para ver as informações de qualquer construção, como a média de visitantes e a receita por minuto, é "
     "só "
     "tocar nela e um Painel de informações vai abrir.\nVamos testar com um Escritório.",
     "Para ver la información de cualquier construcción, como el promedio de visitantes y los ingresos por "
     "minuto, solo tócala y se abrirá un Panel de información.\nProbemos con una Oficina."},
    {"GetTutorialGoodLuckTitle", "Great Work", "Ótimo trabalho", "Buen trabajo"},
    {"GetTutorialGoodLuckBody",
     "Now you know how to build and expand. So keep adding more constructions, upgrading existing "
     "constructions and don't forget to listen to your visitors!\nHave fun!",
     "Agora você já sabe construir e expandir. Continue criando novas construções, melhorando as que já "
     "existem e não se esqueça de ouvir seus visitantes!\nDivirta-se!",
     "Ya sabes construir y expandir. Sigue agregando construcciones, mejorando las que ya tienes ¡y no "
     "olvides "
     "escuchar a tus visitantes!\n¡Diviértete!"},
};

}  // namespace

// These texts contain no placeholders, so the amounts in them are fixed words. "4 Offices" and "4
// Hotel Rooms" stand in the title or body text of each language, and changing such an amount means
// editing all three columns by hand. The <b> and </b> tags are paired within each wording and mark
// the same thing in every language; keep a pair inside one column, since each column is a text of
// its own. A single "\n" starts a new line, while "\n\n" also leaves an empty line between
// paragraphs, and the three languages of a row break in the same places.
std::span<const TowerLocalizedText> TowerMessageTexts::TutorialRows() {
    // Returns a view of the whole table in the order written, title before body for each step. The
    // rows are constant and live as long as the program, so the caller neither frees nor copies
    // them, and repeated calls give the same data. A step added to the table is included without
    // any change here, because the span's length comes from the array itself.
    return ROWS;
}
