#pragma once

#include <gtest/gtest.h>

#include "core/edit/EditTestSupport.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "geo/CAffineState.h"
#include "model/CMap.h"

// A small document with one object of every sort, a history and a selection.
class CEditDocument {
public:
    CEditDocument() {
        lake = &build.Polygon({{{20, 50}, {21, 50}, {21, 51}, {20, 51}}, {{20.4f, 50.4f}, {20.6f, 50.4f}, {20.6f, 50.6f}}});
        lake->label = "Lake A";
        road = &build.Polyline({{20, 50.5f}, {20.5f, 50.5f}, {21, 50.75f}});
        road->label = "A1";
        petrol = &build.Poi({20.25f, 50.25f});
        track = &build.Track({{19, 49}, {19.5f, 49.5f}}, "walk.plt");
        image = &build.Image({19, 49, 22, 52}, "scan.png");
        for (CRgn* rgn : {lake, road, petrol}) map.RefreshRegion(*rgn);
        history.SetView(&view);
    }

    CHitItem ItemOf(CRgn& rgn, int element = -1, int origin = -1) {
        return CHitItem{&map.rgns[rgn.kind], &rgn, element, origin, nullptr};
    }
    CHitItem ItemOf(CRasterImage& img) { return CHitItem{nullptr, nullptr, -1, -1, &img}; }
    std::string UndoText() const { return history.UndoMenuEntry(false).text; }

    CScriptedPrompts prompts;
    CCountingView view;
    CMap map;
    CMapBuilder build{map};
    CSelection selection;
    CUndoStack history{selection};
    CRgn* lake = nullptr;
    CRgn* road = nullptr;
    CRgn* petrol = nullptr;
    CRgn* track = nullptr;
    CRasterImage* image = nullptr;
    CAffineState affine;
};

class EditFixture : public ::testing::Test, public CEditDocument {};
