import { useId, useState } from 'react';
import type { FocusEvent, KeyboardEvent } from 'react';
import type { BoardLabel } from '../../../core/api/areas/board';
import { CardEditorTexts, createLabelOption } from './cardEditorTexts';
import { pickerOptions } from './labelFolding';
import type { PickerOption } from './labelFolding';

export interface LabelPickerProps {
  /** The board's labels. */
  labels: readonly BoardLabel[];
  /** The card's labels, which are not offered again. */
  selected: readonly BoardLabel[];
  /** Adds the named label; answers false when nothing was added, and the typed text stays. */
  onSelect(name: string): Promise<boolean>;
  /** Reads the board's labels again, so that labels made elsewhere appear. */
  onRefresh(): void;
  busy: boolean;
}

/** A combobox over the board's labels that also offers to create the label typed. */
export function LabelPicker({ labels, selected, onSelect, onRefresh, busy }: LabelPickerProps) {
  const [query, setQuery] = useState('');
  const [open, setOpen] = useState(false);
  const [active, setActive] = useState(0);
  const listId = useId();
  const options = pickerOptions(labels, selected, query);
  const activeIndex = Math.min(active, options.length - 1);
  const optionId = (index: number) => `${listId}-option-${index}`;

  const choose = async (option: PickerOption | undefined) => {
    if (!option || busy) return;
    const added = await onSelect(option.name);
    if (!added) return;
    setQuery('');
    setOpen(false);
    setActive(0);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    switch (event.key) {
      case 'ArrowDown':
      case 'ArrowUp': {
        event.preventDefault();
        const step = event.key === 'ArrowDown' ? 1 : -1;
        setOpen(true);
        setActive(Math.max(0, Math.min(options.length - 1, activeIndex + step)));
        return;
      }
      case 'Escape':
        // Closing the list is all Escape does here; the editor stays open.
        if (!open) return;
        event.preventDefault();
        event.stopPropagation();
        setOpen(false);
        return;
      case 'Enter':
        event.preventDefault();
        if (open) void choose(options[activeIndex]);
        return;
    }
  };

  const onBlur = (event: FocusEvent<HTMLDivElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setOpen(false);
  };

  return (
    <div className="card-editor-picker" onBlur={onBlur}>
      <input
        className="n-input"
        role="combobox"
        aria-label={CardEditorTexts.pickerLabel}
        aria-expanded={open}
        aria-controls={listId}
        aria-autocomplete="list"
        aria-activedescendant={open && options.length > 0 ? optionId(activeIndex) : undefined}
        aria-busy={busy}
        placeholder={CardEditorTexts.pickerPlaceholder}
        value={query}
        onFocus={() => {
          setOpen(true);
          onRefresh();
        }}
        onChange={(event) => {
          setQuery(event.target.value);
          setOpen(true);
          setActive(0);
        }}
        onKeyDown={onKeyDown}
      />
      {open && (
        <ul id={listId} className="card-editor-options n-card" role="listbox" aria-label={CardEditorTexts.pickerList}>
          {options.length === 0 && <li className="card-editor-options-empty">{CardEditorTexts.pickerEmpty}</li>}
          {options.map((option, index) => (
            <li
              key={option.kind === 'label' ? option.id : `create:${option.name}`}
              id={optionId(index)}
              role="option"
              aria-selected={index === activeIndex}
              className={index === activeIndex ? 'card-editor-option is-active' : 'card-editor-option'}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => void choose(option)}
            >
              {option.kind === 'create' ? createLabelOption(option.name) : option.name}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
