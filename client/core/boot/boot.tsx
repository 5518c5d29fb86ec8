import { StrictMode } from 'react';
import type { ComponentType, ReactNode } from 'react';
import { createRoot } from 'react-dom/client';
import { AuthProvider } from '../auth/AuthProvider';
import { NativeErrorBanner } from '../bridge/NativeErrorBanner';
import { setUpBridge } from '../bridge/bridgeSetup';
import { eventStream, wireEventStream } from '../stream/windowStream';
import { currentWindow } from '../window/windowKind';
import { BootFailure, BootFailureBoundary } from './BootFailure';

export interface BootParts {
  /** The app root, rendered inside `AuthProvider`. */
  App: ComponentType;
  /** The only view of the focus widget window. */
  loadFocusWidget: () => Promise<ComponentType>;
}

function loadFontStyleSheet(): Promise<unknown> {
  return import('../../assets/styles/fonts.css');
}

/**
 * Starts the client in `container`. The inline script of the shell document has applied the theme
 * already; then: the font style sheet; in the focus widget window its view alone; elsewhere the
 * native bridge's listeners and the event stream's window wiring come next, before anything
 * renders, and then the native error banner above the app inside `AuthProvider`. Any failure
 * replaces the content with "Não foi possível iniciar o app". The listeners live as long as the window.
 */
export async function boot(container: HTMLElement, parts: BootParts): Promise<void> {
  const root = createRoot(container);
  const show = (content: ReactNode) =>
    root.render(
      <StrictMode>
        <BootFailureBoundary>{content}</BootFailureBoundary>
      </StrictMode>,
    );
  try {
    await loadFontStyleSheet();
    if (currentWindow.kind === 'focus') {
      const FocusWidget = await parts.loadFocusWidget();
      show(<FocusWidget />);
      return;
    }
    setUpBridge();
    wireEventStream(eventStream);
    show(
      <>
        <NativeErrorBanner />
        <AuthProvider>
          <parts.App />
        </AuthProvider>
      </>,
    );
  } catch (error) {
    show(<BootFailure error={error} />);
  }
}
