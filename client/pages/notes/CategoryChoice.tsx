import { NOTE_CATEGORY_CHOICES } from './noteCategories';
import { NotesTexts } from './notesTexts';

export function CategoryChoice({ value, onChange }: { value: string; onChange(category: string): void }) {
  return (
    <select className="note-category-choice" aria-label={NotesTexts.categoryLabel} value={value} onChange={(event) => onChange(event.target.value)}>
      {NOTE_CATEGORY_CHOICES.map((choice) => (
        <option key={choice.key} value={choice.key}>
          {choice.label}
        </option>
      ))}
    </select>
  );
}

export function PinToggle({ pinned, onToggle }: { pinned: boolean; onToggle(): void }) {
  const label = pinned ? NotesTexts.unpin : NotesTexts.pin;
  return (
    <button type="button" className={`note-pin${pinned ? ' is-pinned' : ''}`} title={label} aria-label={label} aria-pressed={pinned} onClick={onToggle}>
      {pinned ? '★' : '☆'}
    </button>
  );
}
