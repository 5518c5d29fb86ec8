/** The four corner marks of a panel. */
export function CornerMarks() {
  return (
    <>
      {['tl', 'tr', 'bl', 'br'].map((corner) => (
        <span key={corner} className={`corner corner-${corner}`} aria-hidden="true" />
      ))}
    </>
  );
}
