#include "tools/assetgen/manual.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qz7::assetgen {

namespace {

struct Block {
    bool heading;
    const char* text;
};

// The manual's text. Paragraphs are wrapped at layout time.
const Block manual_text[] = {
    {true, "Iron Fronts 1914-1918 - Player's Manual"},
    {false, "Iron Fronts is a turn-based strategy game of the First World War. Two sides, the Axis and the "
            "Allies, fight over a map of hexagonal tiles. You lead one side against the computer, or both sides "
            "take turns at one machine."},
    {true, "1. Starting a game"},
    {false, "Start the game from its program folder. After the title pictures the main screen shows its buttons. "
            "Choose Start Campaign, pick a campaign from the list and press Start. Then choose the side you "
            "want to lead; the computer plays the other side."},
    {true, "2. The screen"},
    {false, "The map fills most of the screen. The information bar along the top names the tile under the mouse. "
            "Along the bottom are the unit box, the resource box, the date box with the mini map and the "
            "game menu. The column on the right shows the flags of the countries at war and their production "
            "points (MPP). Move the mouse to the edge of the screen, or click the mini map, to scroll."},
    {true, "3. Moving and attacking"},
    {false, "Click one of your units to select it. The tiles it can reach light up. Click a lit tile to move "
            "there. Enemy units that it can attack are marked; click one to attack. Before you click, the combat "
            "box shows the losses to expect on both sides. Right-click a unit for its commands: reinforce, "
            "upgrade, operate by rail, embark, change mode, fortify, rename and more."},
    {false, "Supply comes from cities and headquarters. Units out of supply lose strength and readiness. "
            "Terrain, rivers and fortifications favour the defender; weather slows movement and grounds aircraft."},
    {true, "4. The turn sequence"},
    {false, "In your turn you may buy units, place newly arrived units, fund research, invest in diplomacy, and "
            "move and attack with every unit. Press End Turn when you are done. The game then collects "
            "production, applies research, weather and morale, runs the campaign's events, checks surrenders "
            "and victory, and hands the turn to the other side."},
    {true, "5. The options"},
    {false, "The options of a game are set before it starts, from the campaign list, and during the game "
            "with the Options button of the game menu: fog of war, weather, undo of moves, retreats, the look "
            "of units and borders, animation speed and the computer's turn. The advanced options add production "
            "delay, research, diplomacy and the map highlights."},
    {false, "The Settings button on the main screen sets the screen size, sound effects, music and tool tips. "
            "All of these are kept in the file qz7.ini in the program folder."},
};

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::vector<std::string> wrap(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line, word;
    auto flush_word = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') flush_word();
        else word += c;
    }
    flush_word();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

std::string manual_pdf() {
    // Lay out lines on A4 pages: 50 lines of 11 pt text, headings in bold.
    struct Line {
        bool heading;
        std::string text;
    };
    std::vector<std::vector<Line>> pages(1);
    for (const Block& b : manual_text) {
        auto lines = wrap(b.text, b.heading ? 60 : 90);
        if (pages.back().size() + lines.size() + 1 > 50) pages.emplace_back();
        for (auto& l : lines) pages.back().push_back({b.heading, l});
        pages.back().push_back({false, ""});
    }
    std::vector<std::string> objects;  // object n is objects[n - 1]
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("");  // pages, filled below
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>");
    std::string kids;
    for (const auto& page : pages) {
        std::string content = "BT\n";
        int y = 800;
        for (const Line& l : page) {
            content += std::string(l.heading ? "/F2 14 Tf" : "/F1 11 Tf") + " 1 0 0 1 56 " + std::to_string(y) +
                       " Tm (" + escape(l.text) + ") Tj\n";
            y -= l.heading ? 20 : 15;
        }
        content += "ET\n";
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
        const size_t content_id = objects.size();
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R "
                          "/F2 4 0 R >> >> /Contents " + std::to_string(content_id) + " 0 R >>");
        kids += std::to_string(objects.size()) + " 0 R ";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", off);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace qz7::assetgen
