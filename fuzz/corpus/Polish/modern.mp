; Written by a converter
[IMG ID]
ID=63240001
Name=Modern town
CodePage=1252
LBLcoding=9
Elevation=M
Preprocess=F
TreSize=511
RgnLimit=1024
Levels=3
Level0=24
Level1=22
Level2=20
Zoom0=0
Zoom1=1
Zoom2=2
[END-IMG ID]

[Countries]
Country1=Poland~[0x1d]PL
[END-Countries]

[Regions]
Region1=Malopolskie
CountryIdx1=1
[END-Regions]

[Cities]
City1=Krakow
RegionIdx1=1
[END-Cities]

; the market square
[POI]
Type=0x2f01
Label=Rynek
StreetDesc=Rynek Glowny
HouseNumber=1
Zip=31-042
Phone=+48123456789
Data0=(50.0617012,19.9373500)
[END]

[POI]
Type=0x0800
Label=Krakow
City=Y
EndLevel=2
Data0=(50.06143,19.93658)
[END]

[POLYLINE]
Type=0x06
Label=~[0x2a]7 Zakopianka
EndLevel=1
RoadID = 101
RouteParam=4,2,0,0,0,0,0,0,0,0,0,0
Data0=(50.0501,19.9400),(50.0510,19.9450),(50.0520,19.9500)
Nod1=0,1001,0
Nod2=2,1002,0
Numbers1=0,O,1,9,E,2,10
[END]

[POLYLINE]
Type=0x06
Label=Krakowska
Label2=Second name
Data0=(50.0520,19.9500),(50.0540,19.9550)
[END]

[POLYGON]
Type = 0X3c
  Label=Staw
; a comment inside the pond
EndLevel=2
Data0=(50.0600,19.9300),(50.0600,19.9400),(50.0650,19.9400),(50.0650,19.9300)
Data0= ( 50.0610 , 19.9310 ), (50.0610,19.9320) ,(50.0620,19.9320)
[END]

; turn rule
[Restrict]
Nod=1002
TraffPoints=1001,1002,1003
TraffRoads=101,102
[END-Restrict]

[Bogus]
Whatever=1
[END]
; last words
