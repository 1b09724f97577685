// What screen readers learn of the controls the program draws, through Microsoft Active
// Accessibility: an IAccessible over a canvas described as a grid (a table of cells) or
// over a named picture, and the WinEvents that announce changes. What the grid does and when
// it announces is the shared grid logic's; this file translates it to MSAA. A COM object is
// the one place where a class with a vtable is right.
#include <oleacc.h>

#include "platform/common/grid_geometry.h"
#include "platform/common/modality.h"
#include "platform/win32/win32_internal.h"

namespace tk {

// Turns MSAA questions about one control into answers read from that control at the moment of the
// call, so a new grid or name shows at once through an object that a client already holds.
// WM_GETOBJECT leads to AnswerAccessibilityRequest, which creates the object on first demand and
// hands it out; ReleaseAccessibility later disconnects it from the control. Child ids become
// element indexes in ElementOf, and most answers then come from the grid's data or the shared grid
// functions. Requests to select travel the other way: Select queues an event for the program, and
// the functions after the class announce the outcome through NotifyWinEvent.
class AccessibleObject final : public IAccessible {
public:
    explicit AccessibleObject(Control* control) : control_(control) {}
    // From now on every question is answered with CO_E_OBJNOTCONNECTED.
    void Disconnect() { control_ = nullptr; }

    // The three interfaces lie on one inheritance line, so a single IAccessible pointer serves for
    // each of them. The reference added here belongs to the caller.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        // IDispatch only where the type library can answer it.
        const bool dispatch = IsEqualIID(id, __uuidof(IDispatch)) && AccessibleTypeInfo();
        if (IsEqualIID(id, __uuidof(IUnknown)) || dispatch || IsEqualIID(id, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    // The count is kept in a local because the member is gone once the object has deleted itself.
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch through the Accessibility type library, as the system's own objects answer it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = AccessibleTypeInfo() ? 1 : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        // GetTypeInfoCount reports at most one type description, so 0 is the only valid index.
        if (index != 0) return DISP_E_BADINDEX;
        ITypeInfo* typeInfo = AccessibleTypeInfo();
        if (!typeInfo) return E_NOTIMPL;
        // The caller will release what it receives, so it gets a reference of its own.
        typeInfo->AddRef();
        *info = typeInfo;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        // IDispatch reserves this parameter, and callers must pass IID_NULL.
        if (!IsEqualIID(id, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        ITypeInfo* typeInfo = AccessibleTypeInfo();
        return typeInfo ? typeInfo->GetIDsOfNames(names, count, ids) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override {
        if (!IsEqualIID(id, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        ITypeInfo* typeInfo = AccessibleTypeInfo();
        if (!typeInfo) return E_NOTIMPL;
        // The type information finds the method for the dispatch id and calls it on this pointer,
        // so late-bound clients reach the same methods as those that use the vtable.
        return typeInfo->Invoke(static_cast<IAccessible*>(this), member, flags, parameters, result, exception,
                                badArgument);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        const Ole* ole = LoadOle();
        if (!ole) return E_FAIL;
        // The system's object for the control's window stands above its client area.
        return ole->CreateStdAccessibleObject(control_->handle, OBJID_WINDOW, __uuidof(IDispatch),
                                              reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        *count = ElementCount();
        return S_OK;
    }
    // A valid cell gives S_FALSE with a null object, which tells the client to keep using this
    // object with the child id. CHILDID_SELF is refused like an unknown id, since Self is
    // negative.
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        // The cells are simple elements, answered by this object with their child id.
        return ElementOf(child) >= 0 ? S_FALSE : E_INVALIDARG;
    }
    // The grid's own name wins over accessibleName, which serves only a control without a grid.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        return Text(child, name, [this](int element) {
            if (element < 0) return control_->grid ? control_->grid->name : control_->accessibleName;
            return Describe(element).name;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return Text(child, value, [this](int element) { return element < 0 ? std::string() : Describe(element).value; });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return Text(child, description,
                    [this](int element) { return element < 0 ? std::string() : Describe(element).description; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        const int element = ElementOf(child);
        // Check must pass before element or control_ is used: it sorts out a null result pointer,
        // a disconnected object and a bad child id, and leaves the result VT_EMPTY on failure.
        const HRESULT checked = Check(child, role);
        if (checked != S_OK) return checked;
        role->vt = VT_I4;
        if (element >= 0) role->lVal = ROLE_SYSTEM_CELL;
        else role->lVal = control_->grid ? ROLE_SYSTEM_TABLE : ROLE_SYSTEM_GRAPHIC;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const int element = ElementOf(child);
        const HRESULT checked = Check(child, state);
        if (checked != S_OK) return checked;
        state->vt = VT_I4;
        // A picture without a grid has no state flags, so it is not reported as focusable.
        state->lVal = control_->grid ? GridState(element) : 0;
        return S_OK;
    }
    // The child id is validated but does not change the text: the table and its cells share one
    // help string.
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return Text(child, help, [this](int) { return control_->grid ? control_->grid->help : std::string(); });
    }
    // The topic is optional and is cleared even when the call then fails.
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        if (topic) *topic = 0;
        return Nothing(child, file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return Nothing(child, shortcut);
    }
    // Gives the selected cell as the focused one while the canvas has the keyboard focus, because
    // cells have no windows of their own. Element 4 is reported as child id 5. S_FALSE with
    // VT_EMPTY means that the focus is elsewhere.
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        if (!focus) return E_POINTER;
        focus->vt = VT_EMPTY;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        if (!HasFocus()) return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = control_->grid ? Selected() + 1 : CHILDID_SELF;
        return S_OK;
    }
    // Unlike get_accFocus, this answers whether or not the canvas has the focus.
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        if (!selection) return E_POINTER;
        selection->vt = VT_EMPTY;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        if (!control_->grid) return S_FALSE;
        selection->vt = VT_I4;
        selection->lVal = Selected() + 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return Text(child, action,
                    [this](int element) { return element < 0 ? std::string() : control_->grid->defaultAction; });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        if (!control_) return CO_E_OBJNOTCONNECTED;
        const int element = ElementOf(child);
        // Refuses both Self and Invalid: only a cell can be selected.
        if (element < 0) return E_INVALIDARG;
        // Either flag is enough, and both lead to the same Select, which moves the selection and
        // the focus together. A request with only SELFLAG_ADDSELECTION, for example, is refused.
        if (!(flags & (SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION))) return E_INVALIDARG;
        return Select(element) ? S_OK : E_FAIL;
    }
    // Works out the rectangle in client pixels first, for the whole client area or for one cell,
    // and converts it to the screen coordinates MSAA expects.
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        const int element = ElementOf(child);
        if (element == Invalid) return E_INVALIDARG;
        RECT area;
        if (element < 0) {
            GetClientRect(control_->handle, &area);
        } else {
            const PixelBox box = ElementBox(*control_->grid, Scale(), element);
            area = {box.left, box.top, box.right, box.bottom};
        }
        // Passing the RECT as two points maps both corners in one call, and lets the system keep
        // left and right in order in a mirrored window. A client area 300 wide whose left edge is
        // at screen x 500 becomes 500 to 800, so the width stays 300.
        MapWindowPoints(control_->handle, nullptr, reinterpret_cast<POINT*>(&area), 2);
        *left = area.left;
        *top = area.top;
        *width = area.right - area.left;
        *height = area.bottom - area.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        if (!end) return E_POINTER;
        end->vt = VT_EMPTY;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        const int from = ElementOf(start);
        if (from == Invalid) return E_INVALIDARG;
        GridDirection way;
        if (!DirectionOf(direction, way)) return E_INVALIDARG;
        // Among its siblings the canvas is a window like any other: the system's object for it
        // knows its neighbours.
        const bool sibling = way != GridDirection::FirstChild && way != GridDirection::LastChild;
        // Only the canvas itself is passed to the system's object. A move from a cell, or to a
        // first or last child, stays within the grid.
        if (from == Self && sibling) return NavigateAsWindow(direction, end);
        // The grid logic has its own marker for the whole grid, so Self is translated rather than
        // passed through. Without a grid there are no children to go to, and the answer is
        // S_FALSE.
        const int to = control_->grid ? NavigateGrid(*control_->grid, from == Self ? GridItself : from, way) : -1;
        if (to < 0) return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to + 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
        if (!hit) return E_POINTER;
        hit->vt = VT_EMPTY;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        POINT point{x, y};
        // MSAA gives screen coordinates, while the client rectangle and the cell lookup work in
        // client pixels.
        ScreenToClient(control_->handle, &point);
        RECT client;
        GetClientRect(control_->handle, &client);
        // PtInRect leaves out the right and bottom edges: in a client area 300 wide, x 299 is
        // inside and x 300 is not.
        if (!PtInRect(&client, point)) return S_FALSE;
        const int element = control_->grid ? ElementAt(*control_->grid, Scale(), point.x, point.y) : -1;
        hit->vt = VT_I4;
        // A point on the canvas but on no cell belongs to the canvas itself. Element 0 becomes
        // child id 1, because id 0 is CHILDID_SELF.
        hit->lVal = element < 0 ? CHILDID_SELF : element + 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        if (!control_) return CO_E_OBJNOTCONNECTED;
        const int element = ElementOf(child);
        // The canvas is a valid child but has no default action, so it gets a different error from
        // an unknown id.
        if (element < 0) return element == Invalid ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
        return Select(element) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Both are negative, so a test for element < 0 means "not a cell". Code that treats the canvas
    // differently from a bad id must rule out Invalid first.
    static constexpr int Self = -1, Invalid = -2;

    // Being 0 without a grid, this makes ElementOf yield no cell index for a plain picture. The
    // methods that use control_->grid for element >= 0 without testing it rely on that.
    int ElementCount() const {
        return control_->grid ? control_->grid->rows * control_->grid->columns : 0;
    }
    // Self for CHILDID_SELF, and for an empty or omitted child as the system's objects take
    // them; the element for child ids 1..count; Invalid for anything else.
    int ElementOf(const VARIANT& child) const {
        // Needed before ElementCount, which reads control_; get_accRole and get_accState call this
        // before they have checked the connection.
        if (!control_) return Invalid;
        if (child.vt == VT_EMPTY || (child.vt == VT_ERROR && child.scode == DISP_E_PARAMNOTFOUND)) return Self;
        if (child.vt != VT_I4) return Invalid;
        if (child.lVal == CHILDID_SELF) return Self;
        // With 3 rows and 4 columns, child ids 1 to 12 become elements 0 to 11, and 13 is Invalid.
        return child.lVal >= 1 && child.lVal <= ElementCount() ? static_cast<int>(child.lVal) - 1 : Invalid;
    }
    // Requires a cell index, and so a grid. The program's callback is asked again for each
    // property; without a callback the element is a default one.
    AccessibleElement Describe(int element) const {
        return control_->grid->describe ? control_->grid->describe(element) : AccessibleElement{};
    }
    int Selected() const { return ReaderSelectedElement(*control_->grid, control_->gridFocus); }
    bool HasFocus() const { return GetFocus() == control_->handle; }
    bool TakesInput() const { return modality::TakesInput(control_->window); }
    // Pixels per logical unit on the canvas now.
    double Scale() const {
        // A canvas 300 units wide with a picture of 450 pixels gives 1.5. The test avoids a
        // division by zero for a canvas without width.
        return control_->rect.width > 0 ? double(control_->pixelWidth) / control_->rect.width : 1.0;
    }

    // The grid itself (Self) or an element.
    LONG GridState(int element) const {
        // The shared logic decides what is focused, selected, read-only or unavailable; the lines
        // below only translate that into flags. A cell that is focused and selected, and neither
        // of the other two, gives 0x300006.
        const ElementStates states = StatesOf(*control_->grid, control_->gridFocus, element < 0 ? GridItself : element,
                                              HasFocus(), TakesInput());
        LONG state = STATE_SYSTEM_FOCUSABLE;
        if (element >= 0) state |= STATE_SYSTEM_SELECTABLE;
        if (states.focused) state |= STATE_SYSTEM_FOCUSED;
        if (states.selected) state |= STATE_SYSTEM_SELECTED;
        if (states.readOnly) state |= STATE_SYSTEM_READONLY;
        if (states.unavailable) state |= STATE_SYSTEM_UNAVAILABLE;
        return state;
    }

    static bool DirectionOf(LONG direction, GridDirection& way) {
        switch (direction) {
            case NAVDIR_UP: way = GridDirection::Up; return true;
            case NAVDIR_DOWN: way = GridDirection::Down; return true;
            case NAVDIR_LEFT: way = GridDirection::Left; return true;
            case NAVDIR_RIGHT: way = GridDirection::Right; return true;
            case NAVDIR_NEXT: way = GridDirection::Next; return true;
            case NAVDIR_PREVIOUS: way = GridDirection::Previous; return true;
            case NAVDIR_FIRSTCHILD: way = GridDirection::FirstChild; return true;
            case NAVDIR_LASTCHILD: way = GridDirection::LastChild; return true;
            // The output is left unset here, so the caller must not read it after false.
            default: return false;
        }
    }

    // Makes a standard object for the control's window, asks it for the neighbour and releases it
    // again. The result, including what is put in end, is the system's answer unchanged.
    HRESULT NavigateAsWindow(LONG direction, VARIANT* end) const {
        const Ole* ole = LoadOle();
        if (!ole) return E_FAIL;
        IAccessible* standard = nullptr;
        HRESULT result = ole->CreateStdAccessibleObject(control_->handle, OBJID_WINDOW, __uuidof(IAccessible),
                                                        reinterpret_cast<void**>(&standard));
        // Success with a null pointer also counts as failure, since the pointer is used next.
        if (FAILED(result) || !standard) return FAILED(result) ? result : E_FAIL;
        VARIANT self;
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        result = standard->accNavigate(direction, self, end);
        standard->Release();
        return result;
    }

    // Like a click: the canvas takes the focus and the program hears of the selection. The
    // element selected before is not announced; the new one is, once the program has moved
    // the selection to it. False when refused.
    bool Select(int element) const {
        // The grid logic may refuse, and then neither an event is queued nor the focus moved. It
        // is told whether the window takes input at present.
        if (!AcceptSelect(*control_->grid, control_->gridFocus, element, TakesInput())) return false;
        Event event = ControlEvent(control_, ControlEventType::SelectElement);
        event.code = element;
        QueueEvent(event);
        // Comes last because SetFocus sends WM_SETFOCUS at once, which runs CanvasTookFocus before
        // it returns. By then the selection has been accepted and its event queued.
        if (!HasFocus()) SetFocus(control_->handle);
        return true;
    }

    // The checks shared by the methods that answer with a VARIANT for a child. The result is
    // emptied before the first failure that can follow, so the client does not read a leftover
    // value.
    HRESULT Check(const VARIANT& child, VARIANT* out) const {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        return ElementOf(child) == Invalid ? E_INVALIDARG : S_OK;
    }

    // Runs the checks shared by the text properties and calls textOf only while connected, with
    // Self or a valid cell; the callers' lambdas use control_ without testing it for that reason.
    // Empty text becomes S_FALSE with a null string, meaning that the property has no value. A
    // returned string belongs to the client, which must free it.
    template <typename TextOf>
    HRESULT Text(const VARIANT& child, BSTR* out, TextOf textOf) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        const int element = ElementOf(child);
        if (element == Invalid) return E_INVALIDARG;
        const std::string text = textOf(element);
        if (text.empty()) return S_FALSE;
        const Ole* ole = LoadOle();
        if (!ole) return E_FAIL;
        *out = ole->SysAllocString(WideFromUtf8(text).c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    // For properties that no element has: a valid child gets S_FALSE and a null string, while a
    // bad child or a lost connection still gets its error.
    HRESULT Nothing(const VARIANT& child, BSTR* out) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!control_) return CO_E_OBJNOTCONNECTED;
        return ElementOf(child) == Invalid ? E_INVALIDARG : S_FALSE;
    }

    // Starts at 1 for the reference held by Control::accessible, which ReleaseAccessibility gives
    // back.
    LONG references_ = 1;
    // Not owned. Null after Disconnect, while clients may still hold this object.
    Control* control_;
};

namespace {

void Notify(Control* control, DWORD event, int element) {
    // The event carries the child id that ElementOf turns back into the element, so element 0 is
    // sent as 1 and -1 as CHILDID_SELF. Without a grid nothing is announced, even for a named
    // picture.
    if (control && control->grid) NotifyWinEvent(event, control->handle, OBJID_CLIENT, element + 1);
}

// MSAA's words for the grid logic's announcements; an element that lost the focus has changed
// its state.
GridAnnouncer AnnouncerOf(Control* canvas) {
    // The lambdas capture nothing; the canvas travels beside them and comes back as their first
    // argument.
    return {canvas,
            [](void* control, int element, int) { Notify(static_cast<Control*>(control), EVENT_OBJECT_FOCUS, element); },
            [](void* control, int element) { Notify(static_cast<Control*>(control), EVENT_OBJECT_SELECTION, element); },
            [](void* control, int element) {
                Notify(static_cast<Control*>(control), EVENT_OBJECT_STATECHANGE, element);
            }};
}

bool Focused(const Control* canvas) { return GetFocus() == canvas->handle; }

}  // namespace

// Called for WM_SETFOCUS, including the one that Select causes by moving the focus.
void CanvasTookFocus(Control* canvas) {
    if (canvas && canvas->grid) GridTookFocus(*canvas->grid, canvas->gridFocus, AnnouncerOf(canvas));
}

void CanvasLostFocus(Control* canvas) {
    if (canvas && canvas->grid) GridLostFocus(canvas->gridFocus, AnnouncerOf(canvas));
}

// Goes through the controls of the open windows because what is owed is kept per canvas, in its
// gridFocus. Controls without a grid are passed over.
void SettleOwedSelects() {
    for (Window* window : OpenWindows()) {
        for (Control* control : window->controls) {
            if (control->grid)
                SettleOwedSelect(*control->grid, control->gridFocus, AnnouncerOf(control), Focused(control));
        }
    }
}

// Tells the grid logic that a SelectElement event, such as Select queues, has been delivered.
// Other events, and those whose control has no grid, are ignored.
void NoteDelivered(const Event& event) {
    if (event.kind == EventKind::Control && event.type == ControlEventType::SelectElement && event.control &&
        event.control->grid)
        SelectDelivered(event.control->gridFocus);
}

// Returns 0 when there is nothing to answer with; CanvasProcedure then leaves the request to
// DefWindowProcW.
LRESULT AnswerAccessibilityRequest(Control* control, WPARAM wParam, LPARAM lParam) {
    // Only the low 32 bits are compared, since a 64-bit lParam may hold the id with or without its
    // sign extended: OBJID_CLIENT can arrive as -4 or as 4294967292.
    if (!control || static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return 0;
    if (!control->grid && control->accessibleName.empty()) return 0;
    const Ole* ole = LoadOle();
    if (!ole) return 0;
    // One object serves all requests for the control. Its first reference stays with the control,
    // apart from those that clients obtain.
    if (!control->accessible) control->accessible = new AccessibleObject(control);
    return ole->LresultFromObject(__uuidof(IAccessible), wParam, control->accessible);
}

void ReleaseAccessibility(Control* control) {
    delete control->grid;
    control->grid = nullptr;
    // No object exists if no client ever asked, but the grid had to be freed all the same.
    if (!control->accessible) return;
    // Clients that still hold it keep it alive, and hear CO_E_OBJNOTCONNECTED from now on.
    control->accessible->Disconnect();
    // Gives back the control's reference; the object deletes itself here if no client holds
    // another.
    control->accessible->Release();
    control->accessible = nullptr;
}

// Keeps a copy of the description, owned by the canvas until it is replaced or
// ReleaseAccessibility frees it. Controls of another kind are ignored.
void DescribeCanvas(Control* canvas, const AccessibleGrid& grid) {
    if (!canvas || canvas->kind != ControlKind::Canvas) return;
    delete canvas->grid;
    canvas->grid = new AccessibleGrid(grid);
    // The old focus record refers to elements of the previous grid, so it starts afresh with the
    // new one.
    canvas->gridFocus = GridFocus{};
}

void AnnounceSelection(Control* canvas) {
    if (canvas && canvas->grid) GridSelectionMoved(*canvas->grid, canvas->gridFocus, AnnouncerOf(canvas), Focused(canvas));
}

// Element -1 announces a change of the grid itself, and so it does for the description below.
void AnnounceValueChange(Control* canvas, int element) { Notify(canvas, EVENT_OBJECT_VALUECHANGE, element); }

void AnnounceDescriptionChange(Control* canvas, int element) {
    Notify(canvas, EVENT_OBJECT_DESCRIPTIONCHANGE, element);
}

// Announces nothing. With an empty name and no grid, AnswerAccessibilityRequest leaves the control
// to the system's default handling.
void SetAccessibleName(Control* imageView, const std::string& name) {
    if (imageView) imageView->accessibleName = name;
}

}  // namespace tk
