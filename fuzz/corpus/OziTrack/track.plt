OziExplorer Track Point File Version 2.1
WGS 84
Altitude is in Feet
Reserved 3
0,2,255,Track,0,0,2,8421376
4
49.5,19.4,1,100,37000.5,01-Jan-01,00:00:00
49.51,19.41,0,100,37000.6,,
-33.5,-70.25,1,0,0,,
-33.6,-70.5,0,0,0,,
