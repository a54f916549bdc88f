# The map icons: pictures from the Maki icon set (CC0), fetched by scripts/setup with npm,
# embedded as Qt resources under :/karteo/icons/<number>.svg. Icon numbers are the
# catalogue's; numbers that share a type group share a picture.
set(KARTEO_MAKI_DIR "${PROJECT_SOURCE_DIR}/third_party/maki/node_modules/@mapbox/maki/icons"
    CACHE PATH "Folder of the Maki icon SVGs")

set(KARTEO_ICON_MAP
  134 religious-christian   135 circle             136 harbor            137 building
  138 cross                 139 village            140 triangle          141 park
  142 airport               143 rail               144 bridge            145 cemetery
  146 mountain              147 zoo                148 hospital          149 picnic-site
  150 school                151 campsite           154 communications-tower 155 waterfall
  156 beach                 157 star               158 circle-stroked    159 water
  160 triangle-stroked      161 caution            162 aquarium          166 town
  167 town-hall             168 city               169 restaurant        170 shop
  171 bank                  172 lighthouse         173 bus               174 cinema
  175 danger                177 lodging            178 museum            179 fuel
  180 pharmacy              181 post               182 car-repair        183 stadium
  184 swimming              185 telephone          186 theatre           187 parking
  188 hot-spring            189 car                190 bar               191 drinking-water
  192 entrance-alt1         193 information        194 library           195 police
  196 toilet                197 natural            198 car-rental        208 marker)

set(_qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/karteo/icons\">\n")
set(_missing "")
list(LENGTH KARTEO_ICON_MAP _count)
math(EXPR _last "${_count} - 1")
foreach(_i RANGE 0 ${_last} 2)
  math(EXPR _j "${_i} + 1")
  list(GET KARTEO_ICON_MAP ${_i} _number)
  list(GET KARTEO_ICON_MAP ${_j} _name)
  set(_svg "${KARTEO_MAKI_DIR}/${_name}.svg")
  if(NOT EXISTS "${_svg}")
    list(APPEND _missing "${_name}.svg")
  endif()
  string(APPEND _qrc "  <file alias=\"${_number}.svg\">${_svg}</file>\n")
endforeach()
string(APPEND _qrc "</qresource>\n</RCC>\n")

if(_missing)
  message(FATAL_ERROR
    "The map icons are missing (${_missing}) in ${KARTEO_MAKI_DIR}.\n"
    "Run scripts/setup, or: npm install --prefix third_party/maki @mapbox/maki@8")
endif()

set(KARTEO_ICONS_QRC "${CMAKE_BINARY_DIR}/KarteoIcons.qrc")
file(CONFIGURE OUTPUT "${KARTEO_ICONS_QRC}" CONTENT "${_qrc}")
